#pragma once
// Debits for the restitution of first-category credits: 35 % of the credits each lists. Each runs its
// engine routine at load, which stores its code. Dbx278 (line 26) stores the typed reduction
// (REB_CRDSD, group 42) and the net debit in code 1035 when closed; Dbx279 (line 70) stores its
// treaty flag (DETL67RESPCDTI, group 22) at each click and reloads; DBX260 stores nothing of its own.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx278 : public HojaMuestra {
public:
    explicit Dbx278(QWidget* owner = nullptr);
    void TvDbx278();
    void Calc() override;
    bool Grbx278();
    platform::forms::TextBox* Text1() const { return caja(0); }

protected:
    void cargar() override { TvDbx278(); }
    bool grabar() override { return Grbx278(); }
    bool salirCaja(int i) override;
};

class Dbx279 : public HojaMuestra {
public:
    explicit Dbx279(QWidget* owner = nullptr);
    void TvDbx279();
    void Check1_Click();
    platform::forms::CheckBox* Check1 = nullptr;

protected:
    void cargar() override { TvDbx279(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Check1") Check1_Click();
    }

private:
    bool recargando_ = false;
};

class DBX260 : public HojaMuestra {
public:
    explicit DBX260(QWidget* owner = nullptr);
    void TVDBX260();

protected:
    void cargar() override { TVDBX260(); }
};

}  // namespace worksheets
