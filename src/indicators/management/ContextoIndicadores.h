#pragma once

// What the management indicators share: their result (a value kept apart from "no value", with
// its display text), the date rules they have in common, and the per-run context that opens each
// of the firm's files once and reads the outside program's client postings in one pass.
// Everything here reads; nothing is written to any file.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace FuncoesPublicas {

// An indicator's outcome: the value, or nothing when none could be formed; texto is what the
// indicator shows ("-1" for no value, as the OKR panel and the reports have always read it).
struct Resultado
{
    std::optional<double> valor;
    QString texto = QStringLiteral("-1");

    static Resultado Nenhum() { return {}; }
    // The value with that many decimals in the regional format.
    static Resultado Numero(double v, int casas);
};

// "todas" for the work and "todos" for the user, case ignored.
bool TodasAsObras(const QString &obra);
bool TodosOsUtilizadores(const QString &utilizador);
// A number as the firm's files keep it: a number, or a text holding one in the stored form;
// nothing for Null, a blank or any other text.
std::optional<double> NumeroGuardado(const db::Value &v);
// A Yes/No field that is set (Null is not).
bool Marcado(const db::Value &v);

// A period of whole days.
struct Periodo
{
    QDate inicio;
    QDate fim;
};

// The quarter's first day to the earlier of its last day and hoje; nothing for a quarter outside 1..4.
std::optional<Periodo> JanelaTrimestre(int trimestre, int ano, const QDate &hoje);
// Two calendar months back when fim is later than two months before hoje (the last day of a
// shorter month), else fim as it is: monthly costs lag two months behind a recent period.
QDate DesviaDoisMeses(const QDate &fim, const QDate &hoje);
// Whether the first day of the month of dia lies in the period, both ends included.
bool MesNoPeriodo(const QDate &dia, const Periodo &periodo);
// A plan or sheet date as the files write it: "dd-mm-yyyy".
QString TextoDiaPlano(const QDate &dia);
// A day as the management reports and the delay summary show it, "dd/mm/yyyy"; a day not known
// prints nothing (never the zero date, 30/12/1899, that a file leaves for none).
QString TextoDataCurta(const QDate &dia);
// The day a stored value stands for: a date, an ISO text or a day written first ("dd-mm-yyyy").
std::optional<QDate> LeDia(const db::Value &valor);

// One work's credits over the outside program's postings, as the work's credits count them.
struct MovimentosObra
{
    std::vector<std::pair<QDate, double>> acumulado; // by day, the running sum up to that day

    // The sum of the movements dated on or before dia.
    double AteDia(const QDate &dia) const;
};
// The credits of every work, by the work's CreditosObra::Chave.
using MovimentosClientes = std::unordered_map<QString, MovimentosObra>;
// Those of one work; nullptr when it has none.
const MovimentosObra *MovimentosDaObra(const MovimentosClientes &movimentos, const QString &obra);

// One run of indicators (a quarter of the OKR panel, the year figures): each file is opened once,
// the postings are read once, and the first failure is kept as one translated message.
class Contexto
{
public:
    Contexto(QString pastaControlo, QString pastaEmpresa, QDate hoje);
    // From the program's state: the control folder, the outside program's folder from the
    // settings, today from the clock.
    static Contexto DoPrograma();

    const QDate &Hoje() const { return m_hoje; }
    const QString &PastaControlo() const { return m_pastaControlo; }
    const QString &PastaEmpresa() const { return m_pastaEmpresa; }
    int DiferimentoClientes = 25;
    int DiferimentoFornecedores = 7;

    // The cost-control database, the tender register, the awarded works, the firm's months and
    // the complaints; nullptr (and the message kept) when the file cannot be opened.
    db::Database *Controlo();
    db::Database *Orcamentos();
    db::Database *ObrasAdjudicadas();
    db::Database *Reclamacoes();
    // Whether the table (and each field) is in the file; when not, the message is kept.
    bool Tem(db::Database *base, const QString &tabela, std::initializer_list<const char *> campos = {});

    // The works' credits over the outside program's postings; nullptr when its folder, its tables
    // or the cost-control database cannot be read. Read once per run and kept between runs while
    // the files' sizes and times stay.
    const MovimentosClientes *Movimentos();

    // The first failure of the run, translated; nothing when every file was read.
    const std::optional<QString> &Falha() const { return m_falha; }
    void Regista(const QString &mensagem);
    void RegistaFicheiroEmFalta(const QString &nome);

private:
    db::Database *abre(std::unique_ptr<db::Database> &onde, bool &tentado, const QString &caminho);

    QString m_pastaControlo;
    QString m_pastaEmpresa;
    QDate m_hoje;
    std::unique_ptr<db::Database> m_controlo, m_orcamentos, m_obrasadj, m_rclm;
    bool m_tentouControlo = false, m_tentouOrcamentos = false, m_tentouObrasadj = false, m_tentouRclm = false;
    std::shared_ptr<const MovimentosClientes> m_movimentos;
    bool m_tentouMovimentos = false;
    std::optional<QString> m_falha;
};

// Every work's credits over a company folder's client postings and the cost-control database's
// corrections. Throws the outside tables' or the layer's error when they cannot be read.
MovimentosClientes LeMovimentosClientes(const QString &pastaEmpresa, const db::Database &controlo);

} // namespace FuncoesPublicas
