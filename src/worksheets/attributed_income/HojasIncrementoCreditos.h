#pragma once
// Display worksheets of lines 14, 34 and 45: the first-category increment (Dbx034: its three sources,
// computed by the engine, which stores code 159 as it goes; Dbx172: codes 159 and 748) and the
// first-category credits without (DBX256, codes read) and with refund right (Dbx050: the engine stores
// code 610 and DETL63CIDP610 at each opening). None stores anything of its own.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx034 : public HojaMuestra {
public:
    explicit Dbx034(QWidget* owner = nullptr);
    void TVDbx034();

protected:
    void cargar() override { TVDbx034(); }
};

class Dbx172 : public HojaMuestra {
public:
    explicit Dbx172(QWidget* owner = nullptr);
    void TVDbx172();

protected:
    void cargar() override { TVDbx172(); }
};

class DBX256 : public HojaMuestra {
public:
    explicit DBX256(QWidget* owner = nullptr);
    void TvDbx256();
    bool GrDbx256() { return true; }  // the credit is the recalculation's: nothing of its own to store

protected:
    void cargar() override { TvDbx256(); }
    bool grabar() override { return GrDbx256(); }
};

class Dbx050 : public HojaMuestra {
public:
    explicit Dbx050(QWidget* owner = nullptr);
    void TvDbx050();

protected:
    void cargar() override { TvDbx050(); }
};

}  // namespace worksheets
