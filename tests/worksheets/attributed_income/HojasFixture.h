#pragma once
// The shared worksheet fixture under this family's names; its pictures go to test-output/worksheets.
#include "support/HojasFixture.h"

namespace attributed_test {

inline QString pngPath(const QString& name) { return testsupport::pngHoja(QStringLiteral("worksheets"), name); }
using testsupport::clic;
using HojasTest = testsupport::HojasTest;

}  // namespace attributed_test
