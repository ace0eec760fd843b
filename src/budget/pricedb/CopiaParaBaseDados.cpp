/*
 * Copies one budget row into the open price database. An activity is walked twice by the same
 * CpCopiador: the planning pass writes nothing and keeps the user's answers about prices in
 * m_actualizar, and the second pass, inside a transaction, writes by those answers. Both go depth
 * first through Actividade, which calls RecursoComposicao for resources and itself for
 * sub-activities, with m_caminho showing when the tree turns back on itself. A lone resource takes
 * the shorter way of CopiaRecurso, which runs one write statement at most. Messages from the
 * writing pass wait in mensagens until the commit.
 */
#include "budget/pricedb/CopiaParaBaseDados.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/pricedb/ListaBaseDados.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"

#include <QDebug>
#include <QStringList>

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace CopiaParaBaseDados {

namespace {

constexpr int kTextoCicloOrcamento = 5331;
constexpr int kTextoCopiaFalhou = 5332;
// The price database's activity names hold 100 characters; copies keep the first 90.
constexpr int kCpComprimentoNomeActividade = 90;

// The budget's activities lead back into one being copied.
class CpCicloNoOrcamento : public std::runtime_error
{
public:
    // Keeps the activity's whole budget name for Copia to put in its message; the fixed text given
    // to the base class is not shown to the user.
    explicit CpCicloNoOrcamento(const QString &actividade)
        : std::runtime_error("the budget's activities form a loop"), nome(actividade)
    {
    }
    QString nome;
};

// LeRecurso fills this by position, so the order of the fields here must match the order in which
// it lists the columns.
struct CpRecursoOrcamento
{
    int tipo = 0;
    // A group ID of the budget, meaningless in the price database until Grupo or CopiaRecurso has
    // matched it by name.
    qint64 grupo = 0;
    QString nome, unidade, data;
    // In the stored unit. Comparing and copying use it as it is; only cpPreco divides it, for
    // display.
    double preco = 0;
};

// One copy: the reading of the budget, the answers gathered while planning, and the messages
// to show once the price database is written.
class CpCopiador
{
public:
    CpCopiador(TabelasOrcamento::Conjunto conjunto) : m_conjunto(conjunto) {}

    // Walks the activity, asking the price questions (planning) or writing (not planning).
    qint64 Actividade(qint64 id, bool planear, bool pedida);
    CpRecursoOrcamento LeRecurso(qint64 id);
    QStringList mensagens;

private:
    // Quoted name of the budget table that belongs to the copied row's set. Groups do not go
    // through here: they are read from Grupos whatever the set.
    QString tabela(const char *nome) const { return DbOrcamento.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), m_conjunto)); }
    qint64 RecursoComposicao(const CpRecursoOrcamento &r, bool planear);
    qint64 Grupo(qint64 grupoOrcamento);

    TabelasOrcamento::Conjunto m_conjunto;
    // Budget IDs from the activity asked for down to the one being walked. Each is popped when its
    // walk ends, so an activity reached by two branches is no loop: with A holding B and C, and
    // both holding D, the paths are A-B-D and A-C-D.
    std::vector<qint64> m_caminho;
    // Price-database resource -> the user said Yes to its new price. A No is asked again.
    std::unordered_map<qint64, bool> m_actualizar;
};

// The price database's row whose name, trimmed, is this one trimmed, letter case ignored by the
// files' own collation; 0 when there is none.
qint64 cpProcuraNome(const char *tabela, const QString &nome)
{
    // Of several rows with the same name the lowest ID wins, so both passes settle on the same
    // one.
    return DbBaseDados
        .scalar(QStringLiteral("SELECT ID FROM %1 WHERE TRIM(Nome) = ? COLLATE UNOCASE ORDER BY ID").arg(QLatin1String(tabela)),
                {nome.trimmed()})
        .toLong();
}

// Text of a stored price for the questions. With a DivisorMoeda of 200, a stored 500 is shown as
// 2.5 with two decimals; a divisor of 0 gives 0 instead of a division by zero.
QString cpPreco(double escudos)
{
    return FuncoesPublicas::FormataNumero(DivisorMoeda != 0 ? escudos / DivisorMoeda : 0, 2);
}

CpRecursoOrcamento CpCopiador::LeRecurso(qint64 id)
{
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT Tipo, Grupo, Nome, Unidade, Data, PrecoUnitario FROM %1 WHERE ID = ?").arg(tabela("Recursos")), {id});
    // Throwing stops the whole copy when a composition line points at a resource that is not
    // there; in the writing pass the transaction is then left without a commit.
    if (rs.eof())
        throw std::runtime_error("the budget's resource is gone");
    return {int(rs.value(0).toLong()), rs.value(1).toLong(), rs.value(2).toText(), rs.value(3).toText(), rs.value(4).toText(),
            rs.value(5).toDouble()};
}

// Gives the price database's group with the budget group's name, adding it when missing. Since it
// may write, it is called only in the writing pass.
qint64 CpCopiador::Grupo(qint64 grupoOrcamento)
{
    const QString nome = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {grupoOrcamento}).toText();
    if (const qint64 id = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM Grupos WHERE Nome = ? ORDER BY ID"), {nome}).toLong())
        return id;
    DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {nome});
    return DbBaseDados.lastInsertId();
}

// Gives the price database's ID for a resource of a composition. Planning may ask about the price
// and returns 0 for a resource still to be added; writing adds the row, or updates the price of
// the one found if the user agreed. Nothing but the price changes in a row that was already there.
qint64 CpCopiador::RecursoComposicao(const CpRecursoOrcamento &r, bool planear)
{
    db::Recordset rs =
        DbBaseDados.openRecordset(QStringLiteral("SELECT ID, Nome, PrecoUnitario FROM Recursos WHERE ID = ?"), {cpProcuraNome("Recursos", r.nome)});
    // A new resource used twice in the tree is added at the first meeting and found by name at the
    // second, because this pass reads its own writes.
    if (rs.eof()) {
        if (planear)
            return 0;
        // Grupo may itself insert a row, but it runs while the arguments are built, before this
        // INSERT, so lastInsertId below is the resource's. The budget's own price date goes along,
        // unlike in CopiaRecurso, which puts today's.
        DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)"),
                            {Grupo(r.grupo), qint64(r.tipo), r.nome.left(100), r.unidade.left(5), r.preco, r.data});
        return DbBaseDados.lastInsertId();
    }
    const qint64 id = rs.value(0).toLong();
    const double guardado = rs.value(2).toDouble();
    if (planear) {
        // The stored numbers are compared exactly, not as displayed. Looking up an ID that has no
        // answer yet adds it as false, which counts as No, so a resource whose price is equal is
        // left alone by the writing pass.
        if (guardado != r.preco && !m_actualizar[id]) {
            const QString pergunta = Linguagens2::Traduz(4151) + QLatin1Char(' ') + rs.value(1).toText() + QLatin1Char(' ')
                                     + Linguagens2::Traduz(4153) + QLatin1Char(' ') + cpPreco(guardado) + QLatin1Char(' ')
                                     + Linguagens2::Traduz(4152) + QLatin1Char(' ') + cpPreco(r.preco) + QLatin1Char('?');
            m_actualizar[id] = MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
        }
    } else if (m_actualizar[id]) {
        DbBaseDados.execute(db::Replacement::batch("a resource's price copied into the price database"), QStringLiteral("UPDATE Recursos SET PrecoUnitario = ? WHERE ID = ?"), {r.preco, id});
    }
    return id;
}

// Walks one activity and its tree. planear chooses between asking and writing; pedida is true only
// for the activity the user picked, so that only its namesake is announced. The ID returned is
// what the parent needs for its ActvActv line; while planning it may be 0 and the parent does not
// use it.
qint64 CpCopiador::Actividade(qint64 id, bool planear, bool pedida)
{
    const QString campoTexto = QStringLiteral("TextoLongo");
    // The budget's table may have no long text column; NULL is then selected in its place, so that
    // the row has four columns either way.
    const bool textoNoOrcamento = DbOrcamento.hasField(TabelasOrcamento::Nome(QStringLiteral("Actividades"), m_conjunto), campoTexto);
    db::Recordset a = DbOrcamento.openRecordset(QStringLiteral("SELECT Grupo, Nome, Unidade, %1 FROM %2 WHERE ID = ?")
                                                    .arg(textoNoOrcamento ? campoTexto : QStringLiteral("NULL"), tabela("Actividades")),
                                                {id});
    if (a.eof())
        throw std::runtime_error("the budget's activity is gone");
    const qint64 grupo = a.value(0).toLong();
    const QString nome = a.value(1).toText();
    const db::Value unidade = a.value(2);
    // The test comes before the push, so an activity does not find itself. If A holds B and B
    // holds A, the path is A, B when A comes up again and its name is thrown. The planning pass
    // meets this first, before a transaction is open.
    for (qint64 c : m_caminho)
        if (c == id)
            throw CpCicloNoOrcamento(nome);
    m_caminho.push_back(id);

    // Looked up as it is stored, so that copying the same long name again finds it.
    const QString guardado = nome.left(kCpComprimentoNomeActividade);
    // The whole text goes with it: the budget's long text, or the whole name where the price
    // database keeps only its first part.
    QString texto = EscritaOrcamento::TextoLongoActividade(nome, a.value(3).toText());
    // A name of 120 characters is stored as its first 90, and all 120 become the long text when
    // the budget gives none.
    if (texto.isEmpty() && guardado.size() < nome.size())
        texto = nome;
    const db::Value textoLongo = texto.isEmpty() ? db::Value() : db::Value(texto);
    const bool textoNaBaseDados = DbBaseDados.hasField(QStringLiteral("Actividades"), campoTexto);
    qint64 destino = cpProcuraNome("Actividades", guardado);
    // Settled before an insert fills destino, because the closing message still needs to know
    // whether the row was new.
    const bool nova = destino == 0;
    if (!planear) {
        if (!nova && pedida)
            mensagens << Linguagens2::Traduz(4147) + QLatin1Char(' ') + nome + QLatin1Char(' ') + Linguagens2::Traduz(4148);
        // The activity's own row comes first, since its composition lines need destino. A price
        // database without the long text column gets the row without that text.
        if (nova && textoNaBaseDados) {
            DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade, TextoLongo) VALUES (?, ?, ?, ?)"),
                                {Grupo(grupo), guardado, unidade, textoLongo});
            destino = DbBaseDados.lastInsertId();
        } else if (nova) {
            DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade) VALUES (?, ?, ?)"),
                                {Grupo(grupo), guardado, unidade});
            destino = DbBaseDados.lastInsertId();
        } else {
            // The namesake takes the budget's group, unit and way of writing the name. An activity
            // reached a second time in the same tree also comes here, having been added at the
            // first, and gets the same values again.
            DbBaseDados.execute(db::Replacement::batch("an activity copied over its namesake in the price database"), QStringLiteral("UPDATE Actividades SET Grupo = ?, Nome = ?, Unidade = ? WHERE ID = ?"),
                                {Grupo(grupo), guardado, unidade, destino});
            // A long text the budget's activity lacks leaves the namesake's as it is.
            if (textoNaBaseDados && !textoLongo.isNull())
                DbBaseDados.execute(db::Replacement::batch("an activity copied over its namesake in the price database"),
                                    QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = ?"), {textoLongo, destino});
        }
    }

    // Merged, never replaced: a line the budget lacks stays; a line of the same component takes
    // the budget's quantity.
    std::vector<std::pair<qint64, double>> recursos, filhas;
    // Both lists are read to the end before the loops start, so these readings are not left open
    // while the user is asked or the children are walked.
    for (db::Recordset rs = DbOrcamento.openRecordset(
             QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM %1 WHERE Actividade = ? ORDER BY ID").arg(tabela("ActvRecursos")), {id});
         !rs.eof(); rs.moveNext())
        recursos.emplace_back(rs.value(0).toLong(), rs.value(1).toDouble());
    for (db::Recordset rs = DbOrcamento.openRecordset(
             QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM %1 WHERE Actividade1 = ? ORDER BY ID").arg(tabela("ActvActv")), {id});
         !rs.eof(); rs.moveNext())
        filhas.emplace_back(rs.value(0).toLong(), rs.value(1).toDouble());

    for (const auto &[recurso, q] : recursos) {
        const qint64 r = RecursoComposicao(LeRecurso(recurso), planear);
        // While planning, r may be 0 and the activity may not exist yet, so no line can be looked
        // for.
        if (planear)
            continue;
        const qint64 linha = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM ActvRecursos WHERE Actividade = ? AND Recurso = ? ORDER BY ID"),
                                                {destino, r})
                                 .toLong();
        if (linha)
            DbBaseDados.execute(db::Replacement::batch("an activity copied over its namesake in the price database"), QStringLiteral("UPDATE ActvRecursos SET QuantidadeRecurso = ? WHERE ID = ?"), {q, linha});
        else
            DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                                {destino, r, q});
    }
    for (const auto &[filha, q] : filhas) {
        // The child is complete, with its own composition, before the line that links it to this
        // activity is written.
        const qint64 f = Actividade(filha, planear, false);
        if (planear)
            continue;
        const qint64 linha = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ? ORDER BY ID"),
                                                {destino, f})
                                 .toLong();
        if (linha)
            DbBaseDados.execute(db::Replacement::batch("an activity copied over its namesake in the price database"), QStringLiteral("UPDATE ActvActv SET QuantidadeActividade = ? WHERE ID = ?"), {q, linha});
        else
            DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)"),
                                {destino, f, q});
    }
    // Reached only on a normal end. After an exception the path stays as it was, and Copia drops
    // the copier with it.
    m_caminho.pop_back();
    // Told when its own copy ends: the deepest first, the activity asked for last.
    if (!planear && nova)
        mensagens << Linguagens2::Traduz(4149) + QLatin1Char(' ') + nome + QLatin1Char(' ') + Linguagens2::Traduz(4150);
    return destino;
}

// Copies a resource picked on its own. It tells the user that the name exists and asks about the
// price only if it differs; a refusal or an equal price writes nothing. The single write is the
// last step before the closing message, so no transaction is opened.
void CopiaRecurso(CpCopiador &c, qint64 id)
{
    const CpRecursoOrcamento r = c.LeRecurso(id);
    const QString grupo = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {r.grupo}).toText();
    db::Recordset rs =
        DbBaseDados.openRecordset(QStringLiteral("SELECT ID, Nome, PrecoUnitario FROM Recursos WHERE ID = ?"), {cpProcuraNome("Recursos", r.nome)});
    if (!rs.eof()) {
        const QString nome = rs.value(1).toText();
        const double guardado = rs.value(2).toDouble();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(496) + QStringLiteral(" '") + nome + QStringLiteral("' ") + Linguagens2::Traduz(497), MsgBoxCentrada::Ok);
        if (guardado == r.preco)
            return;
        const QString pergunta = Linguagens2::Traduz(502) + QStringLiteral(" '") + nome + QStringLiteral("' ") + Linguagens2::Traduz(4153)
                                 + QLatin1Char(' ') + cpPreco(guardado) + QLatin1Char(' ') + Linguagens2::Traduz(503) + QLatin1Char(' ')
                                 + cpPreco(r.preco) + QLatin1Char('?');
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
        // Here the price takes today's date with it, while a price updated through a composition
        // leaves the stored date.
        DbBaseDados.execute(db::Replacement::batch("a resource's price copied into the price database"), QStringLiteral("UPDATE Recursos SET PrecoUnitario = ?, Data = ? WHERE ID = ?"),
                            {r.preco, DataPrecoBaseDados(), rs.value(0).toLong()});
        return;
    }
    // A lone resource never creates its group: the price database's groups are the
    // administrator's to make.
    const qint64 grupoBaseDados = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM Grupos WHERE Nome = ? ORDER BY ID"), {grupo}).toLong();
    if (grupoBaseDados == 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(500) + QLatin1Char(' ') + grupo + QLatin1Char(' ') + Linguagens2::Traduz(501), MsgBoxCentrada::Ok);
        return;
    }
    DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)"),
                        {grupoBaseDados, qint64(r.tipo), r.nome.left(100), r.unidade.left(5), r.preco, DataPrecoBaseDados()});
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(498) + QStringLiteral(" '") + r.nome + QStringLiteral("' ") + Linguagens2::Traduz(499), MsgBoxCentrada::Ok);
}

} // namespace

void Copia(const Linha &linha)
{
    // The administrator check comes last, so it runs only when there is a row to copy and an open
    // price database.
    if (linha.id == 0 || !DbBaseDados.isOpen() || !VerificaAdministrador())
        return;
    CpCopiador c(linha.conjunto);
    try {
        if (!linha.actividade) {
            CopiaRecurso(c, linha.id);
            return;
        }
        // Planning runs before the transaction opens, so that no transaction is held while a
        // question waits for the user. Both passes must use the same c, which carries the answers
        // from one to the other.
        c.Actividade(linha.id, true, true);
        db::Transaction t(DbBaseDados);
        c.Actividade(linha.id, false, true);
        t.commit();
    } catch (const CpCicloNoOrcamento &ciclo) {
        // This handler must stand before the general one, which would otherwise catch the loop
        // too, as its type derives from std::exception. The transaction has already been unwound
        // when the message appears.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoCicloOrcamento).arg(ciclo.nome), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &e) {
        qWarning() << "A copy into the price database failed:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoCopiaFalhou), MsgBoxCentrada::Aviso);
        return;
    }
    // Reached only after the commit, so nothing is announced that was not written.
    for (const QString &m : c.mensagens)
        MsgBoxCentrada::MostraMensagem(m, MsgBoxCentrada::Ok);
}

} // namespace CopiaParaBaseDados
