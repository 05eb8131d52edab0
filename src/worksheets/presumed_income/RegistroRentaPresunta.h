#pragma once
// The worksheets of presumed income and the pick-lists of institutions, registered under their form names.
namespace worksheets {

void registrarHojasRentaPresunta();

}  // namespace worksheets
