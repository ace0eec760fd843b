#pragma once

// The outside commercial program's stock postings as the monthly results, the month lists and
// the posting correction read them. Its tables are only ever read here: what a user asks to
// change in them is shown, to be made in that program.

#include "costcontrol/data/ResultadosMensais.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace xbase {
class Row;
}

namespace LancamentosLedgora {

// The day a date column of the outside tables holds (read from its stored digits where it can);
// invalid when empty.
QDate DiaColuna(const xbase::Row &row, int coluna);

// The company folder of the outside program as this machine reaches it, from the settings
// (re-read each time, as another firm may have been chosen since).
QString PastaEmpresa();

// Whether the settings name the outside program's company folder at all. Without it the works
// register, the cost sheets, the monthly and yearly results and the indicators read the firm's
// own tables.
bool ProgramaDefinido();
// The notice that no outside program is set and what that leaves out, once a session: the
// window shows it; nothing after the first time.
std::optional<QString> AvisoSemPrograma();
// Starts a new session of that notice, as each test case is one.
void RepoeAvisoSemPrograma();

// What keeps the folder from being read: unset, missing or unreadable; a translated message
// naming it. Nothing when the postings can be read.
std::optional<QString> ProblemaPasta(const QString &pasta);
// The translated message of a failed read of the folder's tables.
QString MensagemFalha(const std::exception &erro, const QString &pasta);

// A client posting joined to its document line (stkcc1 id and nr with fact02 id and nrmov).
struct Lancamento
{
    qint64 recno = 0; // of the document line in fact02
    QString id;       // the posting's, as that program shows it
    QString obra;     // codigo
    QString codcf;
    QString doc;
    qint64 nr = 0;
    bool entrada = false; // op begins with "E"
    double vunit = 0;
    double valor = 0;
    double viva = 0;
    QDate data;       // of the document line
    QString descr;
    QString nomeCliente; // cl01 nome1; empty when the client is not there
};

// Whether a posting's work code is one work's, or which of several works' it is, by the one rule
// for a work's code (CreditosObra::Chave: letter case and blanks at either end aside, numbers as
// their text). Each stored form is compared once: a site's code repeats over thousands of postings.
class MesmaObra
{
public:
    explicit MesmaObra(const QString &obra) : MesmaObra(QStringList{obra}) {}
    explicit MesmaObra(const QStringList &obras);
    bool operator()(const xbase::Row &row, int coluna) const { return qual(row, coluna) >= 0; }
    // The place in obras of the first work whose code the posting's is, -1 for none.
    int qual(const xbase::Row &row, int coluna) const;
    // The same for a code read as text.
    int qual(const QString &codigo) const;

private:
    std::unordered_map<QString, int> m_chaves;
    mutable std::unordered_map<std::string, int> m_vistos;
    mutable std::string m_guardado;
};

// The client postings ("C") of a site (every site when obra is empty) whose valor and whose
// line's totallin are not 0, by the line's date, then the line's record number. The site's code
// matches as MesmaObra says; deleted records are skipped. comNomes also reads the clients' names.
// Throws xbase::Error when a table cannot be read.
std::vector<Lancamento> LancamentosClientes(const QString &pasta, const QString &obra, bool comNomes);
// The same for a set of sites at once, each code as the postings hold it trimmed; no names.
std::vector<Lancamento> LancamentosClientes(const QString &pasta, const std::unordered_set<QString> &obras);

// A client posting reduced to what a sum over every site needs.
struct Movimento
{
    qint64 recno = 0; // of the document line in fact02
    QString obra;     // codigo, trimmed
    bool entrada = false;
    double montante = 0; // vunit × valor
    QDate data;          // of the document line
};
// Every site's client postings as LancamentosClientes selects and orders them, without their
// texts: the firm-wide indicators read half a million of them per load.
std::vector<Movimento> MovimentosClientes(const QString &pasta);

// The client postings as the monthly results take their credits: an exit (a sale) adds its
// amount vunit × valor, an entry (a return) takes it off; postings with no amount are left out.
class ClientesLedgora final : public ResultadosMensais::FonteClientes
{
public:
    explicit ClientesLedgora(QString pasta) : m_pasta(std::move(pasta)) {}
    std::vector<ResultadosMensais::LinhaCliente> Linhas(const db::Database &base, const QString &obra) const override;
    // Each site's lines as Linhas gives them, from one read of the postings for them all.
    std::vector<std::vector<ResultadosMensais::LinhaCliente>> LinhasDe(const db::Database &base, const QStringList &obras) const override;
    ResultadosMensais::SomasClientes Somas(const db::Database &base) const override;
    std::vector<ResultadosMensais::LinhaCliente> LinhasSemTextos(const db::Database &base, const QString &obra) const override;
    ResultadosMensais::LinhasNumeradas Numeradas(const db::Database &base) const override;

private:
    QString m_pasta;
};

// Makes the outside postings the client source of the monthly results' outside mode.
void RegistaFonte();

// Every live posting of stkcc1 by date (undated first), then record number, each value of every
// column as text.
struct TabelaLancamentos
{
    QStringList colunas;
    std::vector<qint64> recnos;
    std::vector<QStringList> linhas;
    int colCf = -1, colNr = -1, colVunit = -1, colCodigo = -1, colData = -1, colDoc = -1, colId = -1; // in colunas
};
TabelaLancamentos TodosLancamentos(const QString &pasta);

// Whether stk01 holds a site of that code, compared exactly as typed.
bool ExisteObra(const QString &pasta, const QString &codigo);

// The first supplier of fo01 whose nrcont, trimmed, equals nif trimmed: its name.
std::optional<QString> FornecedorComNif(const QString &pasta, const QString &nif);
// The code a new supplier would take: the highest codigo of every record, deleted ones included,
// plus one.
qint64 ProximoCodigoFornecedor(const QString &pasta);

} // namespace LancamentosLedgora
