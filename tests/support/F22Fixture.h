#pragma once
// An opened taxpayer with a fresh F22 database: a temporary installation root (TestEnv), the tax
// year 2022, the taxpayer folder RUTS\12345678\ with FORM2222.mdb created blank in FORM2222\ and
// (by default) upgraded, no page's code locations filled yet, the Chilean regional settings and the
// scripted message service. Closes the connection and forgets the taxpayer when it goes out of scope.
#include <QString>

#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace testsupport {

class ServidorPostgres;

class F22Fixture {
public:
    enum class Database { Upgraded, Blank, None };
    explicit F22Fixture(Database db = Database::Upgraded);
    ~F22Fixture();
    F22Fixture(const F22Fixture&) = delete;
    F22Fixture& operator=(const F22Fixture&) = delete;

    TestEnv env;
    ScriptedServices services;

    // Native path of the taxpayer's F22 database.
    QString f22Path() const;
    // Creates the blank database (fails the test when it cannot).
    void createBlank();
    // Creates the administration database in the root's PAR folder, where pages and box forms look
    // the taxpayer up (fails the test when it cannot).
    void createAdmin();
    // The year's parameters as a fresh root has them after its first start: the administration
    // database (created when missing), the start-up seeding, and the load of the year's parameters.
    void loadFreshParameters();
    // Then December 2021's UF removed from the administration database and the year's parameters
    // loaded again: a root of an older version, or an edited table.
    void removeDecemberUf();
    // The taxpayer's database closed and opened again, as closing the taxpayer and opening it again
    // does: what a window shows then comes from the file alone (fails the test when it cannot).
    void reabrir();

    // For the run's server (see servidorDeCorrida): a database of each kind of return the fixture makes, as
    // it makes it, for the tests on that server to copy. False, `error` saying why, when one could not be
    // made.
    static bool prepararRecetas(ServidorPostgres& servidor, QString* error);
};

}  // namespace testsupport
