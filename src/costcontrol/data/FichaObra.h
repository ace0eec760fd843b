#pragma once

// One work's record in Obras as its record editor shows and stores it: the row of the code with
// the lowest nobra, its values typed by field, and a mark on each field the user changed, so that
// saving writes those fields and nothing else, while the stored row still holds what was read. A
// code without a row gets a new work's values in memory; the row is made only when the user saves.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class FichaObra
{
public:
    enum Campo {
        Obra,
        NomeObra,
        Localidade,
        DonoObra,
        Estado,
        DataInicio,
        ValorAdjudicacao,
        ValorTrabalhosAMais,
        Prazo,
        PrazoProrrogacao,
        CustosIndiretos,
        LimiteCustosMO,
        ControlePlaneamento,
        NaoAjudasDeCusto,
        Ref,
        NObra,
        LinkProject,
        RececaoProvisoria,
        NaoTemGarantiaAtiva,
        AguardaVistoria,
        AguardaReducao,
        ObraCriadaManualmente,
        RetencaoObraEmCurso,
        GarantiasObs,
        NumeroCampos
    };

    // How a field's value is held: Long and Double numbers, a yes/no, a date, a text, or a number
    // kept as text in the stored form every machine reads alike.
    enum class Tipo { Long, Double, Logico, Data, Texto, NumeroTexto };

    // The field's name in Obras, and its kind.
    static QString NomeCampo(Campo campo);
    static Tipo TipoCampo(Campo campo);

    // The record of the code: of its rows the one with the lowest nobra (then the lowest ID). A
    // code without a row gets a new work's values in memory (a work the caller makes by hand
    // starts finished and out of planning); nothing is written. Throws the layer's error when
    // Obras cannot be read.
    static FichaObra Le(db::Database &base, const QString &codigo, bool criadaManualmente, const QDate &hoje);

    const QString &codigo() const { return m_codigo; }
    // A row of Obras holds the record.
    bool guardada() const { return m_id != 0; }
    qint64 id() const { return m_id; }
    // Whether the file's Obras has the field: an older file may lack the later ones.
    bool temCampo(Campo campo) const { return m_temCampo[std::size_t(campo)]; }
    // The longest text the field takes; 0 for a field of another kind or without a limit.
    int tamanho(Campo campo) const { return m_tamanho[std::size_t(campo)]; }

    const db::Value &valor(Campo campo) const { return m_valor[std::size_t(campo)]; }
    // The value as read (or a new work's), whatever was set since.
    const db::Value &valorLido(Campo campo) const { return m_lido[std::size_t(campo)]; }
    // Sets a field; it counts as changed while it differs from the value read.
    void define(Campo campo, const db::Value &valor);
    bool alterado(Campo campo) const;
    bool temAlteracoes() const;

    // Stores the record in one transaction: a stored row gets its changed fields only, by its ID,
    // while each still holds the value read (else Conflict, nothing written); a row removed
    // meanwhile is Gone and not made again. A new work's row is made with a new work's values and
    // the changes. A stored row without changes is left alone. Throws the layer's error, the file
    // then as it was.
    db::SaveResult grava(db::Database &base);

private:
    QString m_codigo;
    qint64 m_id = 0;
    std::array<db::Value, NumeroCampos> m_valor;
    std::array<db::Value, NumeroCampos> m_lido;
    std::array<bool, NumeroCampos> m_temCampo{};
    std::array<int, NumeroCampos> m_tamanho{};
    db::LoadedRecord m_registo; // the stored row as read, which a save compares with
};

// What the record editor's boxes hold, read as the fields take it. Numbers are read in the
// user's regional form, grouped or not.
namespace FichaObraTexto {

// A whole number that fits 32 bits; nothing for an empty text, another number or no number.
std::optional<qint32> Inteiro(const QString &texto);
// Any number; nothing for an empty text or no number.
std::optional<double> Numero(const QString &texto);
// A date typed day, month and year ("01/03/2024", "1-3-2024"), whatever the regional settings;
// an invalid date for anything else.
QDate Data(const QString &texto);
// A date as the boxes show it: "01/03/2024".
QString MostraData(const QDate &data);

} // namespace FichaObraTexto
