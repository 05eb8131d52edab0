#pragma once
// The iterations of the password hashes the tests make (the test programs and the run's server set it at
// their start, admin::credenciales::pruebas): a few thousand, where the program's own would make a test
// that adds or logs in many users take minutes. The count travels with each hash, so the program checks
// them as it checks its own.
namespace testsupport {
inline constexpr int kIteracionesDePrueba = 2000;
}  // namespace testsupport
