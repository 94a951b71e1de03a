// The exact check's cases, shared by the function's test and the page's.
#pragma once

struct JudgingCase {
    const char* expected; // UTF-8
    const char* typed;    // UTF-8
    bool right;
};

inline constexpr JudgingCase kExactCheckCases[] = {
    {"went", "went", true},
    {"went", "Went", true},
    {"went", "WENT", true},
    {"Went", "wENT", true},
    {"went", "went ", false},  // a trailing blank counts
    {"went", " went", false},  // so does a leading one
    {"went", "went.", false},  // and punctuation
    {"went", "wnet", false},
    {"", "", true},            // an empty box matches an empty answer
    {"went", "", false},       // and nothing else
    {"", "went", false},
    {"\xc3\x89mile", "\xc3\xa9mile", true}, // letters beyond A to Z by the case mapping
    {"ice cream", "ice  cream", false},
};
