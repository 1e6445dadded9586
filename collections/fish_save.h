#pragma once

struct FishingScriptTypes {
    // One kind of fish caught; the record keeps one entry per kind, never one per catch.
    struct FishSave {
        int item = 0;
        float caughtDate = 0.0f;  // day number of the first catch

        template <class V>
        void Fields(V& v) {
            v("item", item);
            v("caughtDate", caughtDate);
        }
    };
};
