#pragma once
// Checks a result struct's named fields against the positional outputs of the procedure it stands
// for.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

namespace testsupport {

// A named field beside the positional output it stands for.
struct NamedField {
    const char* name;
    double named, positional;
};

// Every named field equals its positional output, and no two non-zero outputs are equal, so that a
// field read from the wrong position cannot pass unseen. Answers how many outputs are 0 (a case
// cannot tell those apart): callers state that number, so a case that lost its data shows.
inline int expectNamedFields(std::initializer_list<NamedField> fields) {
    std::map<double, const char*> seen;
    int zeros = 0;
    for (const NamedField& f : fields) {
        EXPECT_EQ(f.named, f.positional) << f.name;
        if (f.positional == 0) {
            ++zeros;
            continue;
        }
        const auto [it, fresh] = seen.emplace(f.positional, f.name);
        EXPECT_TRUE(fresh) << f.name << " and " << it->second << " both hold " << f.positional
                           << ": the case cannot tell them apart";
    }
    return zeros;
}

}  // namespace testsupport
