#pragma once
// What tells this build of the program from any other: the identifier the linker wrote into the running
// executable (its build id, a digest of the whole program), so that what one build computed and left in a
// file is never taken by another build as its own.
#include <QByteArray>

namespace platform::basic {

// The running executable's build id; empty when it carries none (what needs it then keeps nothing).
const QByteArray& programBuildId();

}  // namespace platform::basic
