#pragma once
// Dbx082: the agricultural properties behind the presumed-income base of code 187, as owner or as
// tenant (EDA04 rows of IDU "37", one list per kind; rows of kind "OTRO" are written back by the save
// unseen). Each list's presumed income is 10 % of its months-weighted appraisal; owner
// properties rebate their contributions, whose instalments Dbx010 keeps under the row's item.
// Aceptar stores the rows, moves the instalments with their rows and hands back both bases and the
// contributions.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "worksheets/framework/FilasCargadas.h"
#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx082 {
    bool aceptado = false;
    double gContribucionesBienesRaices = 0;
    double gBaseBienesRaicesConRebaja = 0;
    double gBaseBienesRaicesSinRebaja = 0;
};

class Dbx082 : public HojaGrillas, public ConResultado<ResultadoDbx082> {
public:
    // The opener's contributions come as the property "gContribucionesBienesRaices".
    explicit Dbx082(QWidget* owner = nullptr);
    QVariantList valoresClaveDe(int i) const override;
    void Calc() override;
    bool ValidaDatos() override;
    // The months-weighted appraisal of the list shown over the rows with `rebaja` ("SI"/"NO"); blank
    // months of a counted row become "12".
    double SumAval(const QString& rebaja);
    // The sum of a column of the list shown over the rows with `rebaja`.
    double GrdSumCol(int col, const QString& rebaja) const;
    void ActuAval_Click();
    // Deshacer: the stored rows back over the lists (their contributions, marks and further rows stay).
    void Undo_Click();
    // The stored contributions of every kind as they were before the window wrote any row: read
    // once, before the first write through the connection or when first asked for.
    double contribCargadas();
    static const DeclaracionGrilla& declaracionGrilla();

    BtnZK* ActuAval = nullptr;
    BtnZK* Undo = nullptr;
    platform::forms::Label* tot(int i) const;
    platform::forms::Label* Tot1(int i) const;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    bool grabar() override;
    bool celdaEditable(const Grilla& g, int fila, int col) const override;
    void filaAgregada(Grilla& g, int fila) override;
    bool antesDeMarcar(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;
    pages::Propiedades propiedadesHija(const Grilla& g, int fila, int col) const override;
    bool antesDeAbrirHija(Grilla& g, int fila, int col) override;
    void trasCambioGrilla(int anterior) override;
    QStringList camposConIdentidades(const Grilla& g) const override;

private:
    QString rebajaDeLista() const;
    // The instalments follow their rows to the items the save gives them (inside the save).
    bool moverCuotas();
    // The list shown's rows as loaded, for the sums over every row (read at the load of each list).
    void leerCargadas();
    // Which of the lists of rebate a row as loaded goes to ("SI" 1, "NO" 2, neither 0), per grid row.
    char rebajaCargada(int fila) const;
    static char claseRebaja(const QString& rebaja);
    FilasCargadas cargadas_;
    std::vector<char> rebajasCargadas_;
    std::optional<double> contribCargadas_;
    std::shared_ptr<const std::function<void()>> antesDeEscribir_;
    bool dobleClic_ = false;
};

}  // namespace worksheets
