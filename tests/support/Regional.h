#pragma once
// The regional settings of a named locale for one test, or one case of a table, forgotten when it
// ends: `Regional r("en_US");`.
#include <QString>

#include "platform/basic/Basic.h"

namespace testsupport {

class Regional {
public:
    explicit Regional(const char* nombre) {
        platform::basic::setRegionalSettings(
            platform::basic::regionalSettingsFor(QString::fromLatin1(nombre)));
    }
    ~Regional() { platform::basic::resetRegionalSettings(); }
    Regional(const Regional&) = delete;
    Regional& operator=(const Regional&) = delete;
};

}  // namespace testsupport
