#pragma once
// One line of passenger talk.
#include <string>

struct TalkListData {
    std::string car;        // the vehicle kind the line belongs to
    std::string type;       // carried
    std::string content;    // the line shown above a passenger who is dropped off
    std::string contentEn;  // the same in English ("en"), shown in English
};
