#pragma once
// A temporary installation root with a fresh administration database, shared by the benchmarks that
// need one. Every benchmark program holds several, so get() points QNF22_ROOT at the root each time it
// is asked for: whichever benchmark runs, it works on its own root.
#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "admin/AdminDatabase.h"

namespace benchsupport {

class AdminRoot {
public:
    // fill: what the benchmark needs on top of the fresh database (run once, with the root active).
    explicit AdminRoot(const std::function<bool()>& fill = {}) {
        path_ = dir_.path() + "/root";
        QDir().mkpath(path_ + "/PAR");
        QDir().mkpath(path_ + "/CONFIG");
        activate();
        QString error;
        ok_ = admin::createAdminDatabase(path_ + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error) &&
              (!fill || fill());
    }
    // Points QNF22_ROOT at this root; true when the root was made.
    bool activate() const {
        qputenv("QNF22_ROOT", path_.toLocal8Bit());
        return ok_;
    }
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
};

}  // namespace benchsupport
