#pragma once
#include "dialogue/conversations.h"

// The dialogue manager as the conversations service: a character's object is talked to through
// the Dialogue it carries.
class DialogueConversations final : public Conversations {
public:
    bool Start(engine::Object& character) override;
    bool StartAt(engine::Object& character, int index) override;
    bool IsOpen() override;
    void ForceClose() override;
};
