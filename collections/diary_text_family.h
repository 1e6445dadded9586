#pragma once
#include <memory>

#include "localisation/text_families.h"

// The diary's texts: table "/diaryLocalisation.json", IDs "DIARY_TITLE_" and "DIARY_BODY_" +
// entry number, compiled into category 3 (title then body of each entry, in catalogue order).
std::unique_ptr<TextFamily> MakeDiaryTextFamily();
