/*
 * Presents ConfUtilizadores as a matrix of keys against users and writes edits straight back.
 * Form_Load restores the size and calls CarregaFlexGrid, which opens the database through AbreBase
 * and rebuilds rows, columns and the editable range. An edit ends in TXT_LostFocus, which puts a
 * transaction around the inherited commit; GravaCelula writes the single cells and reports a
 * database error through m_commitFalhou, which decides between commit and rollback. After a
 * rollback or a deletion the grid is loaded again, so that it shows what the table holds. The
 * connection m_base stays open between these steps, until closeEvent or the destructor closes it.
 */
#include "app/rights/frmAutorizacoesUtilizadores.h"

#include "app/rights/AutorizacoesTabela.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <exception>

namespace tw = ui::twips;

namespace {

QString utilizadoresDefinicao(const QString &chave, const QString &omissao)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, omissao);
}

// Lookup key that ignores case. The null character keeps the two parts apart: without it user
// "ana" with key "bcd" and user "anab" with key "cd" would both give "anabcd".
QString utilizadoresChave(const QString &utilizador, const QString &campo)
{
    return utilizador.toLower() + QChar(0) + campo.toLower();
}

constexpr int utilizadoresLarguraColuna = 1500;

} // namespace

frmAutorizacoesUtilizadores::frmAutorizacoesUtilizadores(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmAutorizacoesUtilizadores"), parent)
{
    Eliminar = new QPushButton(Linguagens2::Traduz(315), this);
    Eliminar->setObjectName(QStringLiteral("Eliminar"));
    CommandB::Propriedades botao;
    botao.Caption = QStringLiteral("Sair");
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    connect(Ok, &CommandB::Click, this, [this](int razao) { GuardaEvento(QStringLiteral("frmAutorizacoesUtilizadores"), "Ok_Click", [&] { Ok_Click(razao); }); });
    connect(Eliminar, &QPushButton::clicked, this,
            [this] { GuardaEvento(QStringLiteral("frmAutorizacoesUtilizadores"), "Eliminar_Click", [&] { Eliminar_Click(); }); });

    PrimeiraColunaEditavel = PrimeiraColunaUtilizador;
    UltimaColunaEditavel = PrimeiraColunaUtilizador - 1; // none until users are loaded
    MSFG->setCols(2);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
}

frmAutorizacoesUtilizadores::~frmAutorizacoesUtilizadores()
{
    if (m_base.isOpen())
        m_base.close();
}

void frmAutorizacoesUtilizadores::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    bool ok = false;
    // Sizes are stored in twips. A missing, zero, negative or non-numeric setting ends in the
    // default, because toInt gives 0 for text it can't read: "abc" gives 0 and so 4000.
    const int altura = utilizadoresDefinicao(QStringLiteral("AutoUtilH"), QStringLiteral("4000")).toInt(&ok);
    const int largura = utilizadoresDefinicao(QStringLiteral("AutoUtilW"), QStringLiteral("6000")).toInt(&ok);
    resize(tw::toPixelsX(largura > 0 ? largura : 6000), tw::toPixelsY(altura > 0 ? altura : 4000));
    setWindowTitle(data.isEmpty() ? Linguagens2::Traduz(17700) : data);
    MSFG->setTextMatrix(0, 0, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(17701));
    Ok->setCaption(Linguagens2::Traduz(204));
    // The load comes before Form_Resize, which sets widths only for the columns that exist by
    // then.
    CarregaFlexGrid();
    Form_Resize();
}

void frmAutorizacoesUtilizadores::form_activate()
{
    // Column 1 holds the keys, so Eliminar_Click does nothing after the window shows until a
    // user's column is made current.
    MSFG->setCol(1);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutorizacoesUtilizadores::showEvent(QShowEvent *event)
{
    JanelaGrelha::showEvent(event);
    form_activate();
}

// Gives false when the first firm has no configuration file. An open connection is kept while the
// path stays the same and replaced when it changes, so every load may call this.
bool frmAutorizacoesUtilizadores::AbreBase()
{
    PastaDadosEmpresa = EmpresasGrupo::LePastaEmpresa("NomePastaDados", 0);
    PastaControlo = EmpresasGrupo::PastaControloEmpresa(0);
    if (!BaseConfiguracao::ExisteFicheiro(PastaControlo))
        return false;
    const QString caminho = BaseConfiguracao::CaminhoFicheiro(PastaControlo);
    if (m_base.isOpen() && caminho == m_caminho)
        return true;
    if (m_base.isOpen())
        m_base.close();
    m_base = db::Database::open(caminho);
    // Stored only after the open succeeded. If the open throws, m_base is already closed, so the
    // next call fails the isOpen test above and tries again.
    m_caminho = caminho;
    return true;
}

void frmAutorizacoesUtilizadores::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    Label->hide();
    // However the load ends, the grid draws again and the pointer comes back.
    struct Repoe
    {
        // A local struct can't reach the form's members, so it carries its own pointer to the
        // grid.
        ui::FlexGrid *grelha;
        ~Repoe()
        {
            grelha->setRedraw(true);
            ACarregarGrelha = false;
            QApplication::restoreOverrideCursor();
        }
    } repoe{MSFG};

    if (!AbreBase())
        return;
    // Back to the heading row and the two leading columns, so users and keys of an earlier load
    // don't remain. It follows AbreBase, whose failure must leave the old content standing.
    MSFG->setRows(1);
    MSFG->setCols(2);
    if (!m_base.hasTable(QStringLiteral("ConfUtilizadores")))
        return;

    db::Recordset linhas = m_base.openRecordset(
        QStringLiteral("SELECT ID, utilizador, campo, valor FROM ConfUtilizadores ORDER BY utilizador, ID"));
    // Rows: the keys of the first user in alphabetical order, in the order that user's rows were
    // made; then any key another user holds and that user lacks, in the order it first appears.
    QSet<QString> campos;
    if (!linhas.eof()) {
        const QString primeiro = linhas.value(1).toText();
        // Relies on the query's order: the loop stops at the first row of a different user. Names
        // that differ only in case count as the same user here.
        for (; !linhas.eof() && linhas.value(1).toText().compare(primeiro, Qt::CaseInsensitive) == 0; linhas.moveNext()) {
            const QString campo = linhas.value(2).toText();
            if (campos.contains(campo.toLower()))
                continue;
            campos.insert(campo.toLower());
            const int linha = MSFG->Rows();
            MSFG->setRows(linha + 1);
            MSFG->setTextMatrix(linha, 0, linhas.value(0).toText());
            MSFG->setTextMatrix(linha, 1, campo);
        }
    }
    // The second pass reads the whole table by ID. If the first user holds X and Y and another
    // holds Y and Z, the rows become X, Y, Z, with Z appended here.
    db::Recordset todas = m_base.openRecordset(QStringLiteral("SELECT ID, utilizador, campo, valor FROM ConfUtilizadores ORDER BY ID"));
    QHash<QString, QString> valores;
    for (; !todas.eof(); todas.moveNext()) {
        const QString utilizador = todas.value(1).toText();
        const QString campo = todas.value(2).toText();
        const QString chave = utilizadoresChave(utilizador, campo);
        // When a user holds the same key twice, the row with the lowest ID gives the value shown.
        if (!valores.contains(chave))
            valores.insert(chave, todas.value(3).toText());
        if (!campos.contains(campo.toLower())) {
            campos.insert(campo.toLower());
            const int linha = MSFG->Rows();
            MSFG->setRows(linha + 1);
            MSFG->setTextMatrix(linha, 0, todas.value(0).toText());
            MSFG->setTextMatrix(linha, 1, campo);
        }
    }

    // Columns: one per user, in the order of the user's first row.
    db::Recordset utilizadores = m_base.openRecordset(QStringLiteral(
        "SELECT utilizador, MIN(ID) AS primeiro FROM ConfUtilizadores GROUP BY utilizador ORDER BY MIN(ID)"));
    for (; !utilizadores.eof(); utilizadores.moveNext()) {
        const QString utilizador = utilizadores.value(0).toText();
        const int coluna = MSFG->Cols();
        MSFG->setCols(coluna + 1);
        MSFG->setColWidth(coluna, utilizadoresLarguraColuna);
        MSFG->setColAlignment(coluna, ui::FlexGrid::flexAlignCenterCenter);
        MSFG->setTextMatrix(0, coluna, utilizador);
        // A user without this key gets an empty cell, since QHash::value returns an empty string
        // for a key it doesn't hold.
        for (int linha = 1; linha < MSFG->Rows(); ++linha)
            MSFG->setTextMatrix(linha, coluna, valores.value(utilizadoresChave(utilizador, MSFG->TextMatrix(linha, 1))));
    }
    // The range is inclusive: three users make five columns and the last editable one is 4. With
    // no users it is 1, below the first user column, so nothing can be edited.
    UltimaColunaEditavel = MSFG->Cols() - 1;
}

void frmAutorizacoesUtilizadores::Actualizar()
{
    CarregaFlexGrid();
    MSFG->update();
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutorizacoesUtilizadores::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 0);
}

void frmAutorizacoesUtilizadores::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // A key in the grid begins a new edit: an Esc that ended the previous one no longer counts.
    EdicaoCancelada = false;
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroed through the reference, so the caller sees the key as used up. Esc in the grid
        // closes the window and never reaches the inherited handler.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmAutorizacoesUtilizadores::MSFG_KeyPress(int &KeyAscii)
{
    EdicaoCancelada = false;
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// A commit of several rows is one transaction: all of them are written or none.
void frmAutorizacoesUtilizadores::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return;
    // Decided once, before the inherited handler runs, so that the begin below and the later
    // commit or rollback always go together even if the flag changes meanwhile.
    const bool grava = !EdicaoCancelada && m_base.isOpen();
    m_commitFalhou = false;
    if (grava)
        m_base.beginTrans();
    JanelaGrelha::TXT_LostFocus();
    if (!grava)
        return;
    try {
        if (m_commitFalhou) {
            m_base.rollback();
            // Cells written before the failing one already show their new text in the grid, but
            // the rollback undid them in the table; the reload brings both together again.
            Actualizar();
        } else {
            m_base.commitTrans();
        }
    } catch (const db::DbError &erro) {
        qWarning() << "frmAutorizacoesUtilizadores: the commit failed:" << erro.text();
        // A failed commit may or may not leave the transaction open, so the depth is asked before
        // rolling back.
        if (m_base.transactionDepth() > 0)
            m_base.rollback();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        Actualizar();
    }
}

bool frmAutorizacoesUtilizadores::GravaCelula(int linha, int coluna, const QString &texto)
{
    // The heading row, the ID and key columns and positions outside the grid are refused. This
    // leaves m_commitFalhou alone, so such a cell doesn't undo the others of the same commit.
    if (!m_base.isOpen() || coluna < PrimeiraColunaUtilizador || coluna >= MSFG->Cols() || linha < 1
        || linha >= MSFG->Rows())
        return false;
    // The grid is the address of the value: the heading names the user and column 1 the key, so
    // both must keep the table's text unchanged.
    const QString utilizador = MSFG->TextMatrix(0, coluna);
    const QString campo = MSFG->TextMatrix(linha, 1);
    try {
        FuncoesPublicas::GravaValorUtilizador(m_base, utilizador, campo, texto);
    } catch (const db::DbError &erro) {
        qWarning() << "frmAutorizacoesUtilizadores: a value could not be written:" << erro.text();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        // Tells TXT_LostFocus to roll back the whole commit, including cells that were written
        // without error.
        m_commitFalhou = true;
        return false;
    }
    // The grid changes only after the write succeeded.
    MSFG->setTextMatrix(linha, coluna, texto);
    return true;
}

void frmAutorizacoesUtilizadores::Eliminar_Click()
{
    const int coluna = MSFG->Col();
    if (coluna < PrimeiraColunaUtilizador || coluna >= MSFG->Cols() || !m_base.isOpen())
        return;
    const QString utilizador = MSFG->TextMatrix(0, coluna);
    const int resposta = MsgBoxCentrada::MostraMensagem(
        Linguagens2::Traduz(13705).arg(utilizador),
        MsgBoxCentrada::SimNao);
    if (resposta != MsgBoxCentrada::Sim)
        return;
    db::Transaction transaccao(m_base);
    m_base.execute(db::ConfirmedDelete{QStringLiteral("utilizador")}, QStringLiteral("DELETE FROM ConfUtilizadores WHERE utilizador = ?"), {utilizador});
    transaccao.commit();
    // A full reload, because a key that only this user held loses its row along with the user's
    // column.
    Actualizar();
}

void frmAutorizacoesUtilizadores::Ok_Click(int)
{
    // Goes through closeEvent, so the button and Esc also store the size and close the database.
    close();
}

void frmAutorizacoesUtilizadores::closeEvent(QCloseEvent *event)
{
    // The size is kept however the window closes.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AutoUtilH"),
                          QString::number(tw::height(*this)));
    // Written in twips, the unit Form_Load reads back, so a size survives the round trip.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AutoUtilW"),
                          QString::number(tw::width(*this)));
    if (m_base.isOpen())
        m_base.close();
    JanelaGrelha::closeEvent(event);
}

void frmAutorizacoesUtilizadores::Form_Resize()
{
    try {
        const int topoBotoes = AutorizacoesTabela::ColocaGrelhaEOk(*this, *MSFG, *Ok).topoBotoes;
        tw::move(*Eliminar, 30, topoBotoes, 1200, 400);
        // Width zero hides the ID column while its text stays readable to code.
        MSFG->setColWidth(0, 0);
        // Each resize puts all visible columns back to the standard width.
        for (int c = 1; c < MSFG->Cols(); ++c)
            MSFG->setColWidth(c, utilizadoresLarguraColuna);
        // Label follows the first user column's width, at least one pixel; with no users there is
        // no such column to measure.
        if (MSFG->Cols() > 2)
            Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(2))));
    } catch (...) {
    }
    JanelaGrelha::Form_Resize();
}
