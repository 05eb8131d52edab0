#pragma once
// The taxpayer lists: queries over ADM_NCONTRIB, alone or joined with the links of taxpayers to
// products and users, each row a Contribuyente that also carries the taxpayer's type and tax regime
// of the tax year. The reserved taxpayer 2589 is never listed nor counted. Each item is stored under
// the decimal text of its ID_CONTRIB; the same taxpayer twice in one fill stops it with the
// collection's duplicate-key message.
#include <QString>
#include <functional>

#include "admin/AdminData.h"
#include "admin/Contribuyente.h"

class ListContribuyente : public admin::Lista<Contribuyente> {
public:
    // The taxpayers that are not deleted (NC_ESTADO < 2). With a non-blank TxtCond: TipoCond "RUT"
    // (exactly) keeps the taxpayer whose NC_RUT equals TxtCond; any other TipoCond keeps those whose
    // given names or paternal surname contain TxtCond (taken literally, "%" and "_" included).
    // Ordenado_POR "NC_RUT" orders by RUT, anything else by the joined names. Campos_a_Mostrar does
    // not change the query: every column is read.
    void Contribuyentes(const QString& Campos_a_Mostrar = QString(), const QString& TxtCond = QString(),
                        const QString& TipoCond = QString(), const QString& Ordenado_POR = QString());
    // The taxpayer of this id, deleted or not.
    void ContribuyenteID(qint64 ID_CONTRIB);
    // As Contribuyentes, over the deleted taxpayers (NC_ESTADO = 2).
    void ContribuyentesEliminados(const QString& Campos_a_Mostrar = QString(),
                                  const QString& TxtCond = QString(), const QString& TipoCond = QString(),
                                  const QString& Ordenado_POR = QString());
    // The clients of a product (of one year when Anio > 0, of one state when Estado >= 0), by RUT.
    // Nothing is read when ID_PROD < 1.
    void ContribuyenteProd(qint64 ID_PROD, int Anio, int Estado);
    // Appends to a list control one line per client of the product in that year and state that is
    // assigned to some user and whose RUT or short name starts with Bsq (taken literally): the RUT in
    // display form (12.345.678-9) followed by the short name in exactly 30 characters. mCol is left
    // alone. Nothing is read when ID_PROD < 1.
    template <class Control>
    void ContribuyenteProd_Bsq(qint64 ID_PROD, int Anio, int Estado, const QString& Bsq,
                               Control& ControlDestino) {
        contribuyenteProdBsq(ID_PROD, Anio, Estado, Bsq,
                             [&ControlDestino](const QString& line) { ControlDestino.AddItem(line); });
    }
    void contribuyenteProdBsq(qint64 ID_PROD, int Anio, int Estado, const QString& Bsq,
                              const std::function<void(const QString&)>& addItem);
    // The clients of ID_PROD1 (in one year and state when given) assigned to at least one user, once
    // each, by RUT. Nothing is read when ID_PROD1 < 1.
    void ContribuyenteProd2(qint64 ID_PROD1, qint64 ID_PROD2, qint64 ID_PROD3, int Anio, int Estado);
    // The taxpayers assigned to a user (of one state when Estado >= 0). Nothing is read when the id < 1.
    void ContribuyenteUsr(qint64 Id_Usuario, int Estado);
    // The active taxpayers not assigned to the user. Nothing is read when the id < 1.
    void ContribuyenteUsr_SinAsig(qint64 Id_Usuario);
    // The active clients of a product (in one year when Anio > 0) assigned to the user, by RUT.
    void ContribuyenteProdUsr(qint64 ID_PROD, int Anio, qint64 Id_Usuario);
    // The number of taxpayers that are not deleted; 0 on failure.
    qint64 Total_Contribuyentes();

    // A new item. Its ID_TIPOREGIM becomes the taxpayer's regime of the tax year (from 2018) and its
    // ID_TIPOCONTRIB the taxpayer's type of the tax year (from 2021), 0 when there is none: the
    // ID_TIPOCONTRIB given is replaced. nullptr (nothing added) when sKey is already present. Errors
    // of the look-ups throw admin::Error.
    Contribuyente* Add(const Contribuyente& valores, const QString& sKey = QString());

    // The taxpayer's type and tax regime of a year (the first row; 0 when none or Null). Errors throw
    // admin::Error to the caller.
    qint64 TipoContribuyenteRela(qint64 idcontri, int Anio);
    qint64 Regimen(qint64 idcontri, int Anio);
};
