/*
 * Fills the shared picker grid with activities and their composed prices, and tells the base class
 * which tables link to them. Editing or pasting a composition changes the database first, then
 * prices the activity again with a new engine and refreshes that one row. Copying keeps the
 * activity's ID with its database and table set, and pasting reads the composition only then. Grid
 * row r stands for m_registos[r - 1], so a row number is good only until the list is reloaded.
 */
#include "budget/pickers/frmInserirActividades.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDebug>
#include <QPushButton>


// The dialog buttons are set here and not in the shared constructor, so the docked picker, which
// calls that one directly, goes without them.
frmInserirActividades::frmInserirActividades(QWidget *parent)
    : frmInserirActividades(QStringLiteral("frmInserirActividades"), parent)
{
    DefineBotoesDialogo(Ok, Cancelar);
}

frmInserirActividades::frmInserirActividades(const QString &formName, QWidget *parent)
    : JanelaSeletor(formName, 4004, parent)
{
    MSFG->setCols(5);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColUnidade;
    // One entry per column from column 0: 100 characters for the name, 5 for the unit.
    ComprimentoMaximo = {0, 0, 100, 5};
    Inserir->setText(Linguagens2::Traduz(5090));
    Remover->setText(Linguagens2::Traduz(201));
    for (int c : {ColGrupo, ColNome})
        MSFG->setColAlignment(c, 1);
    MSFG->setColAlignment(ColPreco, 6);
    const int cabecalhos[] = {3006, 3007, 3021, 3009, 3011};
    for (int c = 0; c < 5; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    // The docked picker shows this strip again in its own constructor, for its label.
    m_topo->hide();
}

// Returns a reference because callers write through it: Text1_KeyUp clears the remembered text
// this way.
QString &frmInserirActividades::Memoria() const
{
    return PesquisaActividades;
}

std::vector<JanelaSeletor::Registo> frmInserirActividades::LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto)
{
    const QString tabela = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Actividades"), conjunto));
    // The ID comes last in the order so that activities of the same group and name keep a fixed
    // place between loads.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Grupo, Nome, Unidade FROM %1 ORDER BY Grupo, Nome, ID").arg(tabela));
    // Every composition row read once; each activity priced once, loops left out as the engine does.
    MotorPrecos motor(base, conjunto, MotorPrecos::Leitura::Completa);
    std::vector<Registo> registos;
    registos.reserve(std::size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        Registo g;
        g.id = rs.value(0).toLong();
        g.grupo = rs.value(1).toLong();
        g.nome = rs.value(2).toText();
        g.unidade = rs.value(3).toText();
        g.preco = motor.CustoActividade(g.id);
        registos.push_back(g);
    }
    return registos;
}

// Prices are held undivided and divided by DivisorMoeda only for display, so a displayed price
// must not be stored back as it is.
void frmInserirActividades::PreencheColunas(int r, const Registo &registo)
{
    MSFG->setTextMatrix(r, ColPreco, FuncoesPublicas::FormataNumero(registo.preco / DivisorMoeda, DecimaisMoeda));
}

// An activity is in use when another activity holds it (Actividade2) or an article does. Rows
// where it is Actividade1 are its own composition and do not count.
std::vector<std::pair<QString, QString>> frmInserirActividades::LigacoesEmUso() const
{
    return LigacoesConjunto({{"ActvActv", "Actividade2"}}, "ArtgActividades", "Actividade");
}

std::vector<std::pair<QString, QString>> frmInserirActividades::LigacoesApagar() const
{
    // Its own composition goes with it, and every link that names it.
    return LigacoesConjunto({{"ActvActv", "Actividade2"}, {"ActvActv", "Actividade1"}, {"ActvRecursos", "Actividade"}},
                            "ArtgActividades", "Actividade");
}

// The article link table and its column come first, then the composition table with its holding
// column and its held column.
JanelaSeletor::Utilizacao frmInserirActividades::DadosUtilizacao() const
{
    return {QStringLiteral("ArtgActividades"), QStringLiteral("Actividade"), QStringLiteral("ActvActv"),
            QStringLiteral("Actividade1"), QStringLiteral("Actividade2")};
}

void frmInserirActividades::Inserir_Click()
{
    // IdNovoRegisto is read only after the dialog reports a new record.
    if (AbreNovoRegisto(100))
        MostraNovoRegisto(IdNovoRegisto);
}

void frmInserirActividades::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g)
        return;
    // A locked or read-only budget stops the editor only when the list shows the budget's own
    // activities.
    if (!NaBaseDados() && (OrcamentoBloqueado || DbOrcamento.isReadOnly())) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return;
    }
    MotorPrecos::LinhaActividade l;
    l.componente = g->id;
    l.actividade = true;
    l.nome = g->nome;
    // The ID is copied because g points into the list, which may have changed by the time the
    // editor closes.
    const qint64 id = g->id;
    try {
        const QVariantMap membros{{QStringLiteral("grupoi"), g->nome},
                                  {QStringLiteral("ActividadeDeOrcamento"), !NaBaseDados()},
                                  {QStringLiteral("NomeBase"), NomeBase},
                                  {QStringLiteral("TMais"), TMais}};
        if (!ComposicaoGrelha::AbreEditorActividade(*this, l, membros))
            return;
        // The row shows the activity as its composition prices it now.
        MotorPrecos motor(Base(), ConjuntoLista());
        const double preco = motor.CustoActividade(id);
        // The row is looked up again and its ID compared, so the new price cannot land on another
        // activity.
        if (const Registo *depois = RegistoLinha(r); depois && depois->id == id) {
            m_registos[std::size_t(r - 1)].preco = preco;
            PreencheColunas(r, m_registos[std::size_t(r - 1)]);
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
    }
}

bool frmInserirActividades::MenuDisponivel(const QString &) const
{
    return true;
}

void frmInserirActividades::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar"))
        MSFG_DblClick();
    else if (palavra == QLatin1String("copiar"))
        copiar_Click();
    else if (palavra == QLatin1String("colar"))
        colar_click();
    else
        JanelaSeletor::ExecutaMenu(palavra);
}

// Row and column tell colar_click where the copy came from; the ID, database and set tell
// ColaComposicao what was copied, even if the list has since been reloaded in another order.
void frmInserirActividades::copiar_Click()
{
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g)
        return;
    CopiaTexto = MSFG->TextMatrix(r, MSFG->Col());
    CopiaLinha = r;
    CopiaColuna = MSFG->Col();
    m_copiaActividade = g->id;
    m_copiaBase = NomeBase;
    m_copiaConjunto = ConjuntoLista();
}

void frmInserirActividades::colar_click()
{
    const int r = MSFG->Row();
    const int c = MSFG->Col();
    // CopiaLinha 0 means nothing was copied yet. A paste needs another row and the same column.
    if (CopiaLinha == 0 || r == CopiaLinha || c != CopiaColuna || !RegistoLinha(r))
        return;
    // The price is computed from the composition and is not a field of its own, so pasting it
    // means pasting the composition.
    if (c == ColPreco) {
        ColaComposicao(r);
        return;
    }
    if (c >= ColGrupo && c <= ColUnidade)
        GravaCelula(r, c, CopiaTexto);
}

// Replaces the composition of row r's activity by that of the copied one. The caller has checked
// that row r holds a record, so the index r - 1 is valid. A copied activity with no rows leaves
// the target without any.
void frmInserirActividades::ColaComposicao(int r)
{
    // The copied IDs mean something only in the database and set they were copied from.
    if (m_copiaBase != NomeBase || m_copiaConjunto != ConjuntoLista()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5281), MsgBoxCentrada::Aviso);
        return;
    }
    if (!PodeEscrever())
        return;
    const qint64 alvo = m_registos[std::size_t(r - 1)].id;
    db::Database &base = Base();
    const QString actvActv = Tabela("ActvActv");
    const QString actvRecursos = Tabela("ActvRecursos");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    double preco = 0;
    try {
        db::Recordset filhos = base.openRecordset(
            QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM %1 WHERE Actividade1 = ? ORDER BY ID").arg(actvActv),
            {m_copiaActividade});
        db::Recordset recursos = base.openRecordset(
            QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM %1 WHERE Actividade = ? ORDER BY ID").arg(actvRecursos),
            {m_copiaActividade});
        // Every loop check before the target is touched: a refused paste changes nothing.
        MotorPrecos motor(base, ConjuntoLista());
        for (; !filhos.eof(); filhos.moveNext()) {
            const qint64 d = filhos.value(0).toLong();
            // The target must not be one of the copied sub-activities, nor be held by one. Copying
            // A, which holds B, onto B gives 1042; onto T, 1049 when B holds T directly and 1050
            // when B reaches T through another activity. Resources hold no activities and need no
            // check.
            const int ciclo = d == alvo ? 1042 : motor.LigaDirectamente(d, alvo) ? 1049 : motor.AlcancaPorOutra(d, alvo) ? 1050 : 0;
            if (ciclo) {
                // The wait cursor is taken off before the message, and on every way out, since
                // each override stays until it is restored.
                QApplication::restoreOverrideCursor();
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ciclo), MsgBoxCentrada::Aviso);
                return;
            }
        }
        // Both deletes and all the inserts are committed together, so the target is not left with
        // half a composition.
        db::Transaction t(base);
        base.execute(db::Replacement::batch("an activity's composition replaced by the chosen one"), QStringLiteral("DELETE FROM %1 WHERE Actividade1 = ?").arg(actvActv), {alvo});
        base.execute(db::Replacement::batch("an activity's composition replaced by the chosen one"), QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(actvRecursos), {alvo});
        // The loop check ran filhos to its end, so it goes back to the first row; recursos has not
        // been moved yet.
        for (filhos.moveFirst(); !filhos.eof(); filhos.moveNext())
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)").arg(actvActv),
                         {alvo, filhos.value(0), filhos.value(1)});
        for (; !recursos.eof(); recursos.moveNext())
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(actvRecursos),
                         {alvo, recursos.value(0), recursos.value(1)});
        t.commit();
        // A new engine is needed, as motor was made before the rows were replaced.
        preco = MotorPrecos(base, ConjuntoLista()).CustoActividade(alvo);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        MostraFalha(e);
        Carrega();
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only the target's price follows; activities holding it show theirs anew at the next load.
    m_registos[std::size_t(r - 1)].preco = preco;
    // A zero price shows as a blank cell instead of a formatted zero.
    MSFG->setTextMatrix(r, ColPreco, preco == 0 ? QStringLiteral(" ") : FuncoesPublicas::FormataNumero(preco / DivisorMoeda, DecimaisMoeda));
}
