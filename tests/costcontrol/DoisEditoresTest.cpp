/*
 * Tests what happens when two workstations edit the same record of the cost control at once. Each
 * editor is wrapped as a session that reads the record when it is opened, takes one changed field,
 * and saves through the editor's own data code together with what it had read. A single test runs
 * a table of cases over these wrappers, with two connections to one file. The second save must
 * either leave the first one's change in place or be refused with the field and the stored value.
 * It must also find out when its record has been deleted. Sessions must both be opened before the
 * first save, or there is nothing to collide.
 */
#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/data/ControloCustosCompras.h"
#include "costcontrol/data/CorrecoesClientes.h"
#include "costcontrol/data/CustosMaoObraMes.h"
#include "costcontrol/data/EncomendaFornecimento.h"
#include "costcontrol/data/FichaObra.h"
#include "costcontrol/data/Fornecimento.h"
#include "costcontrol/data/RegistoObras.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "costcontrol/data/UtilizadoresControlo.h"
#include "platform/db/Recordset.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/Fixture.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// One editor of the cost control as two workstations drive it, each on its own connection to the
// shared file: it reads the record, its user changes a field, it saves.
struct Sessao
{
    // muda changes only the session's memory; the file is not written until grava. Both functions
    // share their state through shared pointers, so it lives on after the function that opened the
    // session has returned.
    std::function<void(const QString &campo, const db::Value &valor)> muda;
    // Works on the connection the session was opened with, which is held by reference: the
    // Database must outlive the session.
    std::function<db::SaveResult()> grava;
};
using Editor = std::function<Sessao(db::Database &base, qint64 id)>;

// The record must exist when the session opens, as the result of LePorId is used without a test.
Sessao sessaoFornecimento(db::Database &base, qint64 id)
{
    auto lido = std::make_shared<Fornecimento::Registo>(*Fornecimento::LePorId(base, id));
    // The data to save starts from the values read, so an untouched field goes back as it was when
    // opened. After A stores "nova de A", B still sends "antiga" along with its 4000; Grava also
    // gets the record as read and can tell that B did not change the text.
    auto g = std::make_shared<Fornecimento::Gravacao>();
    g->chave = lido->chave;
    g->observacoes = lido->observacoes;
    g->eFornecedor = lido->eFornecedor;
    g->fornecedordemo = lido->fornecedordemo;
    g->terminado = lido->terminado;
    g->seguranca = lido->seguranca;
    g->qualidade = lido->qualidade;
    return {[g](const QString &campo, const db::Value &valor) {
                if (campo == QLatin1String("Observacoes"))
                    g->observacoes = valor.toText();
                else
                    g->valoradjudicacao = valor.toDouble();
            },
            [&base, lido, g] { return Fornecimento::Grava(base, &*lido, *g).resultado; }};
}

// Finds the work by its code OB1 and not by the ID, so registo must have left just the one work
// with that code.
Sessao sessaoObra(db::Database &base, qint64)
{
    auto ficha = std::make_shared<FichaObra>(FichaObra::Le(base, QStringLiteral("OB1"), false, QDate(2024, 5, 10)));
    return {[ficha](const QString &campo, const db::Value &valor) {
                // The field is looked up by name without regard to case. A name that matches none
                // changes nothing, and the value check after the save would then fail.
                for (int c = 0; c < FichaObra::NumeroCampos; ++c)
                    if (FichaObra::NomeCampo(FichaObra::Campo(c)).compare(campo, Qt::CaseInsensitive) == 0)
                        ficha->define(FichaObra::Campo(c), valor);
            },
            [&base, ficha] { return ficha->grava(base); }};
}

Sessao sessaoCorrecao(db::Database &base, qint64 id)
{
    auto lido = std::make_shared<CorrecoesClientes::Lancamento>(*CorrecoesClientes::Le(base, id));
    // Starts blank and receives only the field the user changed. The record as read travels
    // separately to Altera, which gets both.
    auto campos = std::make_shared<CorrecoesClientes::Campos>();
    return {[campos](const QString &campo, const db::Value &valor) {
                if (campo == QLatin1String("descricao"))
                    campos->descricao = valor.toText();
                else
                    campos->valor = valor.toDouble();
            },
            [&base, lido, campos] { return CorrecoesClientes::Altera(base, *lido, *campos); }};
}

// The works register keeps only the texts its reference columns show.
Sessao sessaoRegistoObras(db::Database &base, qint64)
{
    // What the user saw is kept as text for each reference column, because GravaReferencia
    // compares from the shown text and not from a stored value.
    auto mostrados = std::make_shared<std::map<int, QString>>();
    db::Recordset r = SelecoesControlo::Obra(base, QStringLiteral("OB1"));
    // Both ends are included, so the columns from ColunaRef to ColunaRP3 must stay next to each
    // other. If the work is not found, each text is empty.
    for (int c = ModeloObras::ColunaRef; c <= ModeloObras::ColunaRP3; ++c)
        (*mostrados)[c] = r.eof() ? QString() : ModeloObras::CelulaReferencia(c, r.value(RegistoObras::CampoColuna(c))).texto;
    // Holds one column and its new text, so a session saves one cell: a second muda would replace
    // the first. A number is passed as text too, so ref 7 goes in as "7".
    auto escrito = std::make_shared<std::pair<int, QString>>();
    return {[escrito](const QString &campo, const db::Value &valor) {
                for (int c = ModeloObras::ColunaRef; c <= ModeloObras::ColunaRP3; ++c)
                    if (RegistoObras::CampoColuna(c) == campo)
                        *escrito = {c, valor.toText()};
            },
            [&base, mostrados, escrito] {
                return RegistoObras::GravaReferencia(base, QStringLiteral("OB1"), escrito->first, (*mostrados)[escrito->first],
                                                     escrito->second)
                    .resultado;
            }};
}

Sessao sessaoUtilizador(db::Database &base, qint64 id)
{
    auto lido = std::make_shared<UtilizadoresControlo::Utilizador>();
    // The user is taken from the full list by ID. If the ID is not there, lido stays a blank user,
    // so the row has to be in place before the session opens.
    for (const UtilizadoresControlo::Utilizador &u : UtilizadoresControlo::Lista(base))
        if (u.id == id)
            *lido = u;
    // Only "nome" is told apart; another name counts as the e-mail, which is enough for the two
    // fields the cases use.
    auto escrito = std::make_shared<std::pair<UtilizadoresControlo::Campo, QString>>();
    return {[escrito](const QString &campo, const db::Value &valor) {
                *escrito = {campo == QLatin1String("nome") ? UtilizadoresControlo::Campo::Nome : UtilizadoresControlo::Campo::Email,
                            valor.toText()};
            },
            [&base, lido, escrito] { return UtilizadoresControlo::GravaCampo(base, {*lido}, escrito->first, escrito->second).gravacao; }};
}

// An invoice of a purchase in the job's budget file.
Sessao sessaoFatura(db::Database &base, qint64 id)
{
    ControloCustosCompras::Dono dono;
    // Takes the purchase without a condition, which works because registo leaves exactly one row
    // in MapasComparativos.
    dono.id = base.scalar(QStringLiteral("SELECT ID FROM MapasComparativos")).toLong();
    auto lida = std::make_shared<ControloCustosCompras::Fatura>();
    // The invoice is read through its purchase, as the editor does, and then picked by ID. The
    // same owner is needed again when it is saved.
    for (const ControloCustosCompras::Fatura &f : ControloCustosCompras::Faturas(base, dono))
        if (f.id == id)
            *lida = f;
    auto escrito = std::make_shared<std::pair<ControloCustosCompras::CampoFatura, db::Value>>();
    return {[escrito](const QString &campo, const db::Value &valor) {
                *escrito = {campo == QLatin1String("descricao") ? ControloCustosCompras::CampoFatura::Descricao
                                                                 : ControloCustosCompras::CampoFatura::Valor,
                            valor};
            },
            [&base, dono, lida, escrito] { return ControloCustosCompras::GravaFatura(base, dono, *lida, escrito->first, escrito->second); }};
}

Sessao sessaoAdiantamento(db::Database &base, qint64)
{
    // The mark is found by client, type, number and date, not by ID. These four must equal the row
    // that registo inserts: C1, FT, 7 and 2 May 2024.
    const Adiantamentos::Marca lida = Adiantamentos::LeMarca(base, QStringLiteral("C1"), QStringLiteral("FT"), 7, QDate(2024, 5, 2)).value_or(Adiantamentos::Marca{});
    auto sim = std::make_shared<bool>(lida.adiantamento);
    // There is a single yes or no here, so the field name is ignored.
    return {[sim](const QString &, const db::Value &valor) { *sim = valor.toBool(); },
            [&base, lida, sim] {
                // The whole document goes along with the mark that was read. A QDateTime given a
                // valid date and a null time starts at midnight, which fits a stored date without
                // an hour.
                return Adiantamentos::GravaMarca(base, lida, {7, QStringLiteral("FT"), QStringLiteral("C1"), QStringLiteral("OB1"), 10.0,
                                                              QDateTime(QDate(2024, 5, 2), QTime())},
                                                 *sim);
            }};
}

// The check of a supplier document: its dialog reads the record, then its user answers.
Sessao sessaoConferencia(db::Database &base, qint64 id)
{
    // Keeps the record as it was when the dialog opened. Reading it again at the save would take
    // in the other user's answer and hide the conflict.
    const ConferenciaFaturas::Registo lido = ConferenciaFaturas::LeFatura(base, id).value_or(ConferenciaFaturas::Registo{});
    auto observacao = std::make_shared<QString>(lido.observacoes);
    return {[observacao](const QString &, const db::Value &valor) { *observacao = valor.toText(); },
            [&base, id, lido, observacao] {
                // The answer is yes in both sessions, with the same day and user, so the
                // observation is the only thing on which A and B can differ. That is why the
                // conflict must name observacoes.
                return ConferenciaFaturas::ConfereFatura(base, id, lido, true, *observacao, QDate(2024, 5, 10), QStringLiteral("ana"))
                    .resultado;
            }};
}

// The labour-cost month of the site OB1, May 2024.
Sessao sessaoMaoObra(db::Database &base, qint64)
{
    // Any day of the month will do: the row is dated 1 May and is still found from 10 May.
    const QDate mes(2024, 5, 10);
    auto lidas = std::make_shared<std::vector<CustosMaoObraMes::Linha>>();
    // The month may hold lines of several works; only those of OB1 are kept, as the lines that the
    // save is to change.
    for (const CustosMaoObraMes::Linha &l : CustosMaoObraMes::Carrega(base, mes, CustosMaoObraMes::RegrasCustos(), true).linhas)
        if (l.obra == QLatin1String("OB1"))
            lidas->push_back(l);
    // One field and its value. Grava gets them with the lines as read, so it can compare that
    // field in the file with what this user saw.
    auto escrito = std::make_shared<std::pair<CustosMaoObraMes::Campo, db::Value>>();
    return {[escrito](const QString &campo, const db::Value &valor) {
                for (int c = 0; c < CustosMaoObraMes::NumCampos; ++c)
                    if (CustosMaoObraMes::NomeCampo(CustosMaoObraMes::Campo(c)) == campo)
                        *escrito = {CustosMaoObraMes::Campo(c), valor};
            },
            [&base, mes, lidas, escrito] {
                return CustosMaoObraMes::Grava(base, mes, *lidas, escrito->first, escrito->second, CustosMaoObraMes::RegrasCustos());
            }};
}

Sessao sessaoEncomenda(db::Database &base, qint64)
{
    // The same work, supplier and order number as in the row that registo inserts for this editor.
    const EncomendaFornecimento::Chave chave{QStringLiteral("OB1"), 10, 1};
    const std::optional<EncomendaFornecimento::Nota> lida = EncomendaFornecimento::Le(base, chave);
    auto textos = std::make_shared<std::array<QString, 9>>();
    // All nine texts start as read and all nine are saved, not just the changed one. B's copy of
    // ne2 is therefore still "Ferro" when it saves ne3, and A's "Ferro A500" has to survive that.
    // Without a note the texts stay empty.
    for (std::size_t i = 0; i < 9 && lida; ++i)
        (*textos)[i] = lida->ne[i].toText();
    // The field's number follows the two letters and counts from 1: "ne3" gives 3 and so index 2.
    // A name without a number from 1 to 9 would fall outside the array.
    return {[textos](const QString &campo, const db::Value &valor) { (*textos)[std::size_t(campo.mid(2).toInt() - 1)] = valor.toText(); },
            [&base, chave, lida, textos] {
                return EncomendaFornecimento::Grava(base, chave, lida, *textos, QDateTime(QDate(2024, 5, 2), QTime(9, 0))).resultado;
            }};
}

} // namespace

// Supplies the file and the record for each editor. The editors are told apart by name, and the
// names must be the same here, in the editor map and in the cases.
class DoisEditoresControloTest : public FixtureControlo
{
protected:
    // The job's budget file, where the invoices of its purchases are kept.
    QString orcamento() const { return pasta + QStringLiteral("Escola.bvx"); }

    // The file an editor works on.
    QString ficheiro(const std::string &editor) const { return editor == "Fatura" ? orcamento() : caminho(); }

    // The record each editor works on, made fresh for every case.
    qint64 registo(const std::string &editor)
    {
        if (editor == "Fatura") {
            // The budget file is made once and given its tables; later calls find it and only
            // empty and refill it. The inner block closes the connection that created it before
            // the file is opened again.
            if (!QFileInfo::exists(orcamento())) {
                db::Database nova = db::Database::create(orcamento());
                ModuleCriarTabelasECamposMC::VerificaTabelasECampos(nova);
            }
            db::Database base = db::Database::open(orcamento());
            // Invoices are deleted before the purchases they point to, so no invoice is left
            // without its purchase in between.
            base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Faturas"));
            base.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos"));
            const qint64 mapa = ::insere(base, QStringLiteral("MapasComparativos"), {{"MapaComparativo", QStringLiteral("Betão")}});
            return ::insere(base, QStringLiteral("Faturas"),
                            {{"MapaComparativoID", mapa}, {"referencia", QStringLiteral("F1")}, {"descricao", QStringLiteral("Ferro")},
                             {"valor", 100.0}, {"observacoes", QString()}});
        }
        db::Database base = db::Database::open(caminho());
        // The shared control file may lack this table, and the delete below would fail without it.
        // It is declared once and then found by later calls.
        if (!base.hasTable(QStringLiteral("Faturas")))
            criaDeclarada(base, QStringLiteral("Faturas"));
        // The tables of the editors in this file are all emptied, not just the one in use.
        // Sessions that search by OB1 or by a document's key can then find no row of an earlier
        // case.
        for (const char *t : {"Faturas", "Fornecimentos", "Obras", "correcaoclientes", "responsaveis", "adiantamentos", "ObrasMensal", "Encomendas"})
            base.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Returns before the work is inserted, so this editor is tested with no row in Obras.
        if (editor == "Fornecimento")
            return ::insere(base, QStringLiteral("Fornecimentos"),
                            {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)},
                             {"FORNECIMENTO", QStringLiteral("Ferro")}, {"valoradjudicacao", 4500.0},
                             {"Observacoes", QStringLiteral("antiga")}, {"EFornecedor", true}});
        // From here on the work OB1 exists, also for the editors whose own record is in another
        // table. Only the two editors of the work itself get its ID.
        const qint64 obra = ::insere(base, QStringLiteral("Obras"),
                                     {{"obra", QStringLiteral("OB1")}, {"NomeObra", QStringLiteral("Escola")}, {"valoradjudicacao", 5000.0},
                                      {"Estado", true}, {"ref", qint64(1)}, {"rp1", QStringLiteral("12.5")}, {"rp3", QStringLiteral("nota")}});
        if (editor == "Obra" || editor == "RegistoObras")
            return obra;
        if (editor == "Correcao")
            return ::insere(base, QStringLiteral("correcaoclientes"),
                            {{"cliente", QStringLiteral("C1")}, {"obra", QStringLiteral("OB1")}, {"descricao", QStringLiteral("Acerto")},
                             {"valor", 100.0}, {"data", db::Value(QDate(2024, 1, 1))}});
        if (editor == "Utilizador")
            return ::insere(base, QStringLiteral("responsaveis"),
                            {{"computador", QStringLiteral("ana")}, {"nome", QStringLiteral("Ana")}, {"email", QStringLiteral("ana@obra.pt")},
                             {"corR", 220}, {"corG", 220}, {"corB", 220}});
        if (editor == "Adiantamento")
            return ::insere(base, QStringLiteral("adiantamentos"),
                            {{"fatura", qint64(7)}, {"tipofatura", QStringLiteral("FT")}, {"cliente", QStringLiteral("C1")},
                             {"obra", QStringLiteral("OB1")}, {"adiantamento", false}, {"valor", 10.0},
                             {"data", db::Value(QDate(2024, 5, 2))}});
        if (editor == "Conferencia")
            return ::insere(base, QStringLiteral("Faturas"),
                            {{"tipo", QStringLiteral("FF")}, {"nfatura", qint64(1)}, {"fornecedor", qint64(10)},
                             {"observacoes", QStringLiteral("guia em falta")}});
        // Dated the first of the month, which is how the session finds it from another day in May.
        // The amounts are set apart from those in the cases, so a save that did nothing is
        // noticed.
        if (editor == "MaoObra")
            return ::insere(base, QStringLiteral("ObrasMensal"),
                            {{"obra", QStringLiteral("OB1")}, {"data", db::Value(QDate(2024, 5, 1))}, {"custosmohoras", 100.0},
                             {"custosmopunitario", 10.0}, {"custosdesln", 0.0}, {"custosdeslpunitario", 0.0}, {"custosalojn", 0.0},
                             {"custosalojpunitario", 0.0}, {"custoseq", 50.0}});
        // Reached by "Encomenda", and also by any name not handled above: a new editor needs its
        // own branch before this one.
        return ::insere(base, QStringLiteral("Encomendas"),
                        {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)},
                         {"ne1", QStringLiteral("Escola")}, {"ne2", QStringLiteral("Ferro")}, {"ne3", QStringLiteral("4 500")},
                         {"data", db::Value(QDate(2024, 5, 2))}});
    }
};

// Two workstations open one record; A stores a change, then B, opened before, stores its own.
TEST_F(DoisEditoresControloTest, TheSecondSaveKeepsTheFirstOrIsRefusedNamingTheField)
{
    // Gives each editor its opening function and the table where its values are checked. "Obra"
    // and "RegistoObras" are two ways into the same table, while the two editors with Faturas work
    // in different files, chosen by ficheiro.
    const std::map<std::string, std::pair<Editor, QString>> editores = {
        {"Fornecimento", {sessaoFornecimento, QStringLiteral("Fornecimentos")}},
        {"Obra", {sessaoObra, QStringLiteral("Obras")}},
        {"Correcao", {sessaoCorrecao, QStringLiteral("correcaoclientes")}},
        {"RegistoObras", {sessaoRegistoObras, QStringLiteral("Obras")}},
        {"Utilizador", {sessaoUtilizador, QStringLiteral("responsaveis")}},
        {"Fatura", {sessaoFatura, QStringLiteral("Faturas")}},
        {"Adiantamento", {sessaoAdiantamento, QStringLiteral("adiantamentos")}},
        {"Conferencia", {sessaoConferencia, QStringLiteral("Faturas")}},
        {"MaoObra", {sessaoMaoObra, QStringLiteral("ObrasMensal")}},
        {"Encomenda", {sessaoEncomenda, QStringLiteral("Encomendas")}}};
    // A's change is stored first and B's second. esperado is the outcome of B's save alone, since
    // A's must succeed in each case.
    struct Caso
    {
        const char *editor;
        const char *campoA;
        db::Value valorA;
        const char *campoB;
        db::Value valorB;
        db::SaveResult::Outcome esperado;
    };
    using O = db::SaveResult::Outcome;
    // Different fields are expected to be Saved and the same field with different values a
    // Conflict. Take valoradjudicacao, read by both as 4500: A stores 4200, so B's 4000 is refused
    // and 4200 stays. With A on Observacoes instead, B's 4000 is stored beside A's text.
    const Caso casos[] = {
        {"Fornecimento", "Observacoes", "nova de A", "valoradjudicacao", 4000.0, O::Saved},
        {"Fornecimento", "valoradjudicacao", 4200.0, "valoradjudicacao", 4000.0, O::Conflict},
        {"Obra", "NomeObra", "Escola Nova", "valoradjudicacao", 5100.0, O::Saved},
        {"Obra", "NomeObra", "Escola Nova", "NomeObra", "Liceu", O::Conflict},
        {"Correcao", "descricao", "Acerto de A", "valor", 150.0, O::Saved},
        {"Correcao", "valor", 120.0, "valor", 150.0, O::Conflict},
        {"RegistoObras", "rp3", "nota de A", "ref", qint64(7), O::Saved},
        {"RegistoObras", "rp3", "nota de A", "rp1", "13.5", O::Saved},
        {"RegistoObras", "ref", qint64(5), "ref", qint64(7), O::Conflict},
        {"RegistoObras", "rp1", "14", "rp1", "13.5", O::Conflict},
        {"Utilizador", "nome", "Ana Silva", "email", "ana@sede.pt", O::Saved},
        {"Utilizador", "email", "ana@a.pt", "email", "ana@b.pt", O::Conflict},
        {"Fatura", "descricao", "Ferro A500", "valor", 120.0, O::Saved},
        {"Fatura", "valor", 110.0, "valor", 120.0, O::Conflict},
        // A yes or no that both answer alike is one answer.
        {"Adiantamento", "adiantamento", true, "adiantamento", true, O::Saved},
        {"Conferencia", "observacoes", "guia recebida", "observacoes", "visto", O::Conflict},
        {"MaoObra", "custosmohoras", 120.0, "custoseq", 80.0, O::Saved},
        {"MaoObra", "custoseq", 60.0, "custoseq", 80.0, O::Conflict},
        {"Encomenda", "ne2", "Ferro A500", "ne3", "4 000", O::Saved},
        {"Encomenda", "ne2", "Ferro A500", "ne2", "Ferro A400", O::Conflict},
    };
    // Each case makes its own record, so the order of the cases does not matter.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campoA + " / " + c.campoB);
        const auto &[editor, tabela] = editores.at(c.editor);
        const qint64 id = registo(c.editor);
        // Two connections to one file play the two workstations. They are opened after registo has
        // made the record and closed its own connection.
        db::Database a = db::Database::open(ficheiro(c.editor));
        db::Database b = db::Database::open(ficheiro(c.editor));
        // Both sessions read before either saves. If B were opened after A's save, it would start
        // from A's value and its change would be an ordinary one, with no conflict to find.
        Sessao doA = editor(a, id);
        Sessao doB = editor(b, id);
        doA.muda(QString::fromLatin1(c.campoA), c.valorA);
        // Asserted and not just expected: without A's change in the file, B's outcome would mean
        // nothing. A failure here ends the whole test, including the cases still to come.
        ASSERT_TRUE(doA.grava().saved());
        doB.muda(QString::fromLatin1(c.campoB), c.valorB);
        const db::SaveResult r = doB.grava();
        EXPECT_EQ(r.outcome, c.esperado);
        // Reads the field from the file through A's connection, so B's change is seen as another
        // workstation would see it and not from B's session.
        const auto guardado = [&](const char *campo) {
            return a.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QString::fromLatin1(campo), tabela), {id});
        };
        // Holds for either outcome: a saved B must not have overwritten A's field, and a refused B
        // must not have written at all. In the Adiantamento case both values are the same yes.
        EXPECT_TRUE(db::sameStoredValue(guardado(c.campoA), c.valorA));
        if (c.esperado == O::Saved) {
            EXPECT_TRUE(db::sameStoredValue(guardado(c.campoB), c.valorB));
        } else {
            // Compared in lower case, as the editors may not spell a field's name as the case
            // does.
            EXPECT_EQ(r.field.toLower(), QString::fromLatin1(c.campoB).toLower());
            // The refusal also carries the value now in the file, which is A's, so that B's user
            // can be shown what it would have replaced.
            EXPECT_TRUE(db::sameStoredValue(r.stored, c.valorA));
        }

        // The record deleted meanwhile: B's save is Gone and makes no row.
        a.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {id});
        // Opened on a fresh record, so that the session has really read a row before it
        // disappears. If the delete came first, the reading itself would fail or start from
        // nothing.
        Sessao tarde = editor(b, registo(c.editor));
        // Empties the table after the session has read it, so the record it remembers is no longer
        // there when it saves.
        b.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1").arg(tabela));
        tarde.muda(QString::fromLatin1(c.campoB), c.valorB);
        // Gone and not Conflict: no stored value is left to compare with, even though the session
        // still holds the full record as read.
        EXPECT_EQ(tarde.grava().outcome, O::Gone);
        // Some editors pass enough data to insert a row, such as the whole document of an advance
        // or the key and texts of an order. The count of zero shows that the save did not bring
        // the deleted record back.
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong(), 0);
    }
}
