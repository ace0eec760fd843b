#pragma once

// The action records of one of the two action files as values. A store keeps its own connection
// to the file; every statement names its fields and takes its values bound.

#include "quality/data/EsquemaQualidade.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace DadosAcoes {

// The stored "no date" of the correction, implementation and verification dates.
QDate SemData();
// Whether a stored date is a day at all: 1900-01-01 (and an invalid date) is none.
bool DataDefinida(const QDate &d);

// A case in its four sections. Texts that a reader may find Null read as "".
struct Acao
{
    qint64 id = 0; // 0: not stored yet
    QDate idData;
    QString idProcesso;
    QString idArea;
    QString idDescricao;
    QString idResponsavel;
    QString acDescricao;
    QString acPrazo;
    QDate acData = SemData();
    QString acResponsavel;
    QString acEmail;
    QString amCausas;
    QString amMelhoria;
    QString amObjetivo;
    QString amTipo;
    QString amPrazo;
    QString amResponsavel;
    QDate amData = SemData();
    QString amEmail;
    QDate veData = SemData();
    QString veResponsavel;
    QString veModo;
    QString veEficaz;
    QString veEmail;
    QString origem = QStringLiteral(" "); // written only where the file has the field

    bool operator==(const Acao &) const = default;
};

// The rows a register lists: the corrective and preventive plan, the improvement plan (both of
// carvelo.acoes) or every row (carvelo.acoesmelhoria).
enum class Plano { CorretivasPreventivas, Melhoria, Todas };

class Acoes
{
public:
    // Opens the file of the control folder, to write where it can; the layer's error when it
    // cannot be opened.
    Acoes(const QString &pastaControlo, EsquemaQualidade::Ficheiro ficheiro);

    bool soLeitura() const;
    bool temOrigem() const;

    // Newest day first, the higher Id first within a day.
    std::vector<Acao> Lista(Plano plano);
    std::optional<Acao> Le(qint64 id); // nothing: deleted meanwhile
    // One statement with every value; answers the Id the file gave it.
    qint64 Insere(const Acao &a);
    // Writes the fields that differ from antes; false when the row was deleted meanwhile.
    db::SaveResult Actualiza(const Acao &antes, const Acao &depois);
    // The stored fields whose values differ between a and b.
    QStringList CamposDiferentes(const Acao &a, const Acao &b) const;
    // The rows removed: 0 when another user deleted it first.
    int Elimina(qint64 id);
    qint64 Conta();
    // The same of the file of that folder, without the fields an Acoes asks when made: a session
    // new to the file counts in the exchange of its check.
    static qint64 Conta(const QString &pastaControlo, EsquemaQualidade::Ficheiro ficheiro);
    // Adds the field origem where the file lacks it and can be written; true when it was added.
    bool GaranteOrigem();

private:
    db::Database m_ficheiro;
    bool m_origem = false;
};

// Whether the non-conformity register holds another number of records than when its window last
// loaded (the setting "ultimonumeroacoesmelhoria", 0 when never): the start-up's new-record mark.
// False when the file cannot be read.
bool NaoConformidadesMudaram(const QString &pastaControlo);

} // namespace DadosAcoes
