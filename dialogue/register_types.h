#pragma once

// The conversation components: the characters' dialogues, the manager and its window.
void RegisterDialogueTypes();
