#pragma once
// The worksheets of gains on sales of shares, funds and rights, registered under their form names.
namespace worksheets {

void registrarHojasEnajenaciones();

}  // namespace worksheets
