#pragma once

// The task definitions and their done marks as values: each call opens the file, runs its
// statements and lets it go, so no user holds a row or a recordset between two looks.

#include "quality/data/QualitySchema.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace TaskStores {

using QualitySchema::Vista;
using Meses = std::array<bool, 12>; // January first

struct Definicao
{
    qint64 id = 0; // 0: not stored yet
    QString processo;
    qint64 ordem = 1;
    QString responsavel;
    QString nome; // the person responsible; site-direction tasks name none
    QString acao;
    QString registo;
    QString arquivo;
    QString cadencia;
    Meses meses{};

    bool operator==(const Definicao &) const = default;
};

// A work code as stored and compared: without the works list's trailing blanks.
QString CodigoObra(QString codigo);

// What a new definition starts with: site-direction tasks start in their process with the director.
Definicao Nova(Vista vista);

class Definicoes
{
public:
    // Opens the table; FormatoInvalido or the layer's error.
    Definicoes(const QString &pastaControlo, Vista vista);

    bool soLeitura() const;
    std::vector<Definicao> Lista();            // by processo, ordem, Id
    std::optional<Definicao> Le(qint64 id);    // nothing: deleted meanwhile
    qint64 Insere(const Definicao &d);         // answers the Id the file gave it
    // Writes the fields that differ from antes; false when the definition was deleted meanwhile.
    db::SaveResult Actualiza(const Definicao &antes, const Definicao &depois);
    bool Elimina(qint64 id);
    // The fields of the twelve months, January first.
    const QualitySchema::CamposMeses &CamposDosMeses() const { return m_meses; }

private:
    db::Database m_ficheiro;
    Vista m_vista;
    QualitySchema::CamposMeses m_meses;
};

// The done marks of one table; the work is empty for the system's tasks. Work codes are stored
// without trailing blanks and found whatever blanks an older row kept.
class Marcas
{
public:
    Marcas(const QString &pastaControlo, Vista vista);

    bool soLeitura() const;
    // Every mark of a year in one statement, keyed by task and work; where two rows share a key
    // the first stored wins.
    std::map<std::pair<qint64, QString>, Meses> Ano(int ano);
    Meses Le(qint64 idTarefa, int ano, const QString &obra = QString());
    // Finds or creates the task's row of that year (and work) and writes the one month (1 to 12);
    // rows are never deleted.
    void DefineMes(qint64 idTarefa, int ano, const QString &obra, int mes, bool feito);

private:
    std::optional<std::pair<qint64, Meses>> primeira(qint64 idTarefa, int ano, const QString &obra);

    db::Database m_ficheiro;
    Vista m_vista;
    QualitySchema::CamposMeses m_meses;
};

} // namespace TaskStores
