#pragma once
#include "engine/time/date_time.h"

struct DiaryPageTypes {
    // One earned diary entry, in the order earned.
    struct DiarySave {
        int diaryNumber = 0;
        int activityNumber = 0;
        // Left out of the JSON copies; the post-load steps rebuild it from dateAchievedOA.
        engine::DateTime dateAchieved;
        float dateAchievedOA = 0.0f;
        bool triggered = false;

        template <class V>
        void Fields(V& v) {
            v("diaryNumber", diaryNumber);
            v("activityNumber", activityNumber);
            v("dateAchieved", dateAchieved);
            v("dateAchievedOA", dateAchievedOA);
            v("triggered", triggered);
        }
    };
};
