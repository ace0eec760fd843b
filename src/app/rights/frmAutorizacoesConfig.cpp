/*
 * Edits the single values record of a firm's parameter table as a vertical grid, where each column
 * after the first becomes a row. Form_Load opens the database through AbreBase, adds any columns
 * it lacks and has CarregaConfiguracoes fill the grid; Carvelo must be set before that. A key in
 * the grid prepares the edit box, and TXT_LostFocus then wraps the base class's commit in a
 * transaction while GravaCelula writes each row, through GravaValor or, for a password,
 * GuardaPalavraPasse. m_commitFalhou carries a refusal from GravaCelula back to TXT_LostFocus,
 * which chooses between commit and rollback and reloads the grid.
 */
#include "app/rights/frmAutorizacoesConfig.h"

#include "app/rights/AutorizacoesTabela.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Recordset.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace tw = ui::twips;

namespace {

// Beside the server allowed to receive the mail login without encryption.
constexpr int kConfigAvisoLoginSemCifra = 12828;

QString configDefinicao(const QString &chave, const QString &omissao)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, omissao);
}

} // namespace

// Eight dots whatever the password, so its length is not shown. The same text serves as a marker:
// the edit code compares against it to avoid taking the dots for something typed.
const QString frmAutorizacoesConfig::MascaraSegredo = QStringLiteral("••••••••");

frmAutorizacoesConfig::frmAutorizacoesConfig(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmAutorizacoesConfig"), parent)
{
    // Closing only hides the window; the object and its public members live on until the owner
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Check1 = new QCheckBox(Linguagens2::Traduz(17703), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandB::Propriedades botao;
    botao.Caption = QStringLiteral("Sair");
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    connect(Ok, &CommandB::Click, this, [this](int razao) { GuardaEvento(QStringLiteral("frmAutorizacoesConfig"), "Ok_Click", [&] { Ok_Click(razao); }); });

    // Only the value column takes edits, which matches GravaCelula's refusal of any column but 1.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 1;
    MSFG->setCols(3);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
}

frmAutorizacoesConfig::~frmAutorizacoesConfig()
{
    // Covers a window destroyed without being closed; after closeEvent the database is already
    // closed and this does nothing.
    if (m_base.isOpen())
        m_base.close();
}

void frmAutorizacoesConfig::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    bool ok = false;
    // Text that is not a number converts to 0, so ok needs no check: a stored width of "abc" gives
    // 0, fails the test for a positive size below and becomes 5000 twips.
    const int altura = configDefinicao(QStringLiteral("tarefas3V"), QStringLiteral("3000")).toInt(&ok);
    const int largura = configDefinicao(QStringLiteral("tarefas3H"), QStringLiteral("5000")).toInt(&ok);
    // The warning's box shows its whole caption, in every language, in the room the button beside it leaves.
    setMinimumWidth(Check1->sizeHint().width() + tw::toPixelsX(1560));
    resize(tw::toPixelsX(largura > 0 ? largura : 5000), tw::toPixelsY(altura > 0 ? altura : 3000));
    setWindowTitle(data.isEmpty() ? Linguagens2::Traduz(16755) + QStringLiteral(" - ")
                                        + QString::fromLatin1(EmpresasGrupo::empresa(Carvelo).nome)
                                  : data);
    MSFG->setTextMatrix(0, 0, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(544));
    MSFG->setTextMatrix(0, 2, Linguagens2::Traduz(17702));
    Ok->setCaption(Linguagens2::Traduz(204));

    // The columns are added before the grid is loaded, so they appear as rows at once. The load
    // calls AbreBase again, which finds the same path already tried and neither reopens the file
    // nor repeats the warning.
    if (AbreBase()) {
        // The file being edited gains the columns later versions read.
        for (const QString &campo : BaseConfiguracao::CamposPosteriores())
            BaseConfiguracao::AdicionaCampoSeFaltar(m_base, campo);
    }
    CarregaConfiguracoes();
    Form_Resize();
}

void frmAutorizacoesConfig::form_activate()
{
    // With only the heading row there is no value cell to select.
    if (MSFG->Rows() > MSFG->FixedRows())
        MSFG->setCol(1);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutorizacoesConfig::showEvent(QShowEvent *event)
{
    JanelaGrelha::showEvent(event);
    form_activate();
}

namespace {

// The configuration that could not be opened, named as the user knows it.
void autorizacoesAvisaIlegivel(const QString &onde)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1002) + QStringLiteral(" ") + QDir::toNativeSeparators(onde),
                                   MsgBoxCentrada::Aviso);
}

} // namespace

// Points the folder globals at the chosen firm and opens its configuration file; tells the user
// when the file cannot be opened.
bool frmAutorizacoesConfig::AbreBase()
{
    // An index outside the group falls back to the first firm: -1 opens the configuration of firm
    // 0.
    const int indice = (Carvelo >= 0 && Carvelo < EmpresasGrupo::NumeroEmpresas) ? Carvelo : 0;
    // These globals are set before the early return below, so every call, reloads included, points
    // them at this firm, and they stay so after the window closes.
    PastaDadosEmpresa = EmpresasGrupo::LePastaEmpresa("NomePastaDados", indice);
    PastaControlo = EmpresasGrupo::PastaControloEmpresa(indice);
    const QString caminho = BaseConfiguracao::CaminhoFicheiro(PastaControlo);
    // A file already opened, or already found missing, is not tried (nor reported) again.
    if (m_tentado && caminho == m_caminho)
        return m_base.isOpen();
    if (m_base.isOpen())
        m_base.close();
    m_caminho = caminho;
    // The path alone cannot tell that a try was made: m_caminho starts empty, and a firm without a
    // control folder also gives an empty path, which would then match on the first call and skip
    // the warning.
    m_tentado = true;
    try {
        if (caminho.isEmpty())
            throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("no control folder"));
        m_base = db::Database::open(caminho);
        // A file without the parameters table counts as one that cannot be opened. The code that
        // runs after a successful open uses that table's definition without testing it, so it
        // relies on this check.
        if (!m_base.hasTable(BaseConfiguracao::TabelaParametros))
            throw db::DbError(db::ErrorCode::NoSuchTable, BaseConfiguracao::TabelaParametros);
        return true;
    } catch (const db::DbError &erro) {
        qWarning() << "frmAutorizacoesConfig: the configuration file could not be opened:" << erro.text();
        // A file that opened but failed the table test is closed again, so that m_base.isOpen()
        // remains the test for a usable configuration.
        if (m_base.isOpen())
            m_base.close();
        autorizacoesAvisaIlegivel(caminho.isEmpty() ? BaseConfiguracao::NomeFicheiro : caminho);
        return false;
    }
}

void frmAutorizacoesConfig::CarregaConfiguracoes()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    Label->hide();
    // Pending repaints are let through, but clicks and keys wait, so no edit can start while the
    // rows are being rebuilt.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Only the heading is kept; when the database cannot be opened the grid stays that way.
    MSFG->setRows(1);
    if (AbreBase()) {
        const std::optional<db::TableDef> tabela = m_base.tableDef(BaseConfiguracao::TabelaParametros);
        // Sorting by the first column fixes the roles of the records: the first holds the values,
        // the second the descriptions. GravaValor and Ok_Click use the same order to reach the
        // same values record.
        const QString chave = m_base.quotedField(BaseConfiguracao::TabelaParametros, tabela->fields.front().name);
        const QString sql = QStringLiteral("SELECT * FROM ") + m_base.quotedTable(BaseConfiguracao::TabelaParametros)
                            + QStringLiteral(" ORDER BY ") + chave;
        db::Recordset registos = m_base.openRecordset(sql);
        // One record means values without descriptions, so the second is added here. An empty
        // table gets none, as its first record must be the values; the grid then shows the column
        // names with blank values.
        if (registos.recordCount() == 1) {
            // The descriptions record, filled by column position.
            registos.addNew();
            for (const auto &[posicao, texto] : BaseConfiguracao::DescricoesConfigur())
                if (posicao < int(tabela->fields.size()))
                    registos.setValue(tabela->fields[std::size_t(posicao)].name, texto);
            registos.update(db::NewRecord{});
            registos = m_base.openRecordset(sql);
        }
        const int colunas = registos.fieldCount();
        // Column 0 is the sort key and gets no row.
        for (int i = 1; i < colunas; ++i) {
            const QString nome = registos.fieldName(i);
            const int linha = MSFG->Rows();
            MSFG->setRows(linha + 1);
            MSFG->setTextMatrix(linha, 0, nome);
            if (!registos.isEmpty()) {
                registos.moveFirst();
                if (BaseConfiguracao::CampoSecreto(nome)) {
                    // The grid learns only whether a password is stored, never its text.
                    if (BaseConfiguracao::TemPalavraPasse(m_base, m_caminho, nome))
                        MSFG->setTextMatrix(linha, 1, MascaraSegredo);
                } else {
                    const db::Value valor = registos.value(i);
                    if (!valor.isNull() && !valor.toText().isEmpty()) {
                        MSFG->setTextMatrix(linha, 1, valor.toText());
                        DimensionaLinha(linha, 1);
                    }
                }
                // Steps from the values record to the descriptions; the moveFirst above brings the
                // next column's turn back to the values.
                registos.moveNext();
                if (!registos.eof()) {
                    const QString descricao = registos.value(i).toText();
                    if (!descricao.isEmpty()) {
                        MSFG->setTextMatrix(linha, 2, descricao);
                        DimensionaLinha(linha, 2);
                    }
                }
            }
            // Whoever names a server here must read, beside it, what that gives away.
            if (nome.compare(BaseConfiguracao::CampoLoginSemCifra, Qt::CaseInsensitive) == 0) {
                // Written after the stored description, so that it replaces it.
                MSFG->setTextMatrix(linha, 2, Linguagens2::Traduz(kConfigAvisoLoginSemCifra));
                DimensionaLinha(linha, 2);
            }
        }
        // Stays unticked when the table has no such column or no record.
        bool aviso = false;
        if (!registos.isEmpty() && registos.fieldIndex(QStringLiteral("avisadadosdeobra")) >= 0) {
            registos.moveFirst();
            aviso = registos.value(QStringLiteral("avisadadosdeobra")).toBool();
        }
        Check1->setChecked(aviso);
    }
    ACarregarGrelha = false;
    MSFG->setRedraw(true);
    QApplication::restoreOverrideCursor();
}

// The row's height fits the text of a column wrapped in that column's width.
void frmAutorizacoesConfig::DimensionaLinha(int linha, int coluna)
{
    // At least one pixel, even for a column narrower than the 100 twips taken off as margin.
    const int largura = std::max(1, tw::toPixelsX(MSFG->ColWidth(coluna) - 100));
    Label->setText(MSFG->TextMatrix(linha, coluna) + QStringLiteral("...."));
    Label->setFixedWidth(largura);
    const int altura = Label->heightForWidth(largura);
    // The taller of the two measures is used, plus 130 twips of spare room: at 15 twips a pixel,
    // 30 pixels of text give a row of 450 + 130 = 580.
    MSFG->setRowHeight(linha, tw::fromPixelsY(std::max(altura, Label->sizeHint().height())) + 130);
}

void frmAutorizacoesConfig::Actualizar()
{
    // The reload rebuilds every row, so the current one is remembered and selected again if it
    // still exists.
    const int linha = MSFG->Row();
    CarregaConfiguracoes();
    if (linha > 0 && linha < MSFG->Rows())
        MSFG->setRow(linha);
    MSFG->update();
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutorizacoesConfig::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 0);
}

bool frmAutorizacoesConfig::LinhaSecreta(int linha) const
{
    // The range check comes first, so the heading row or an index outside the grid is never looked
    // up as a column name.
    return linha >= MSFG->FixedRows() && linha < MSFG->Rows()
           && BaseConfiguracao::CampoSecreto(MSFG->TextMatrix(linha, 0));
}

// A password is typed unseen and committed alone: the box hides it, never starts from the dots,
// and a selection of several rows does not carry it into other columns.
void frmAutorizacoesConfig::PreparaCaixa(int linha)
{
    const bool secreta = LinhaSecreta(linha);
    GravaApenasLinhaEdicao = secreta;
    TXT->setEchoMode(secreta ? QLineEdit::Password : QLineEdit::Normal);
    // Dots left in the box would otherwise be committed as the new password.
    if (secreta && TXT->text() == MascaraSegredo)
        TXT->clear();
}

void frmAutorizacoesConfig::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // A key in the grid begins a new edit: an Esc that ended the previous one no longer counts.
    EdicaoCancelada = false;
    // Esc in the grid leaves by the same way as the button, so the check box and window size are
    // stored too.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    // The echo mode is set before the base class handles the key, so a password box is already
    // masked if the edit begins there; PreparaCaixa sets it again once LinhaEdicao is known.
    TXT->setEchoMode(LinhaSecreta(MSFG->Row()) ? QLineEdit::Password : QLineEdit::Normal);
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
    if (LinhaSecreta(LinhaEdicao) && TextoAntesEdicao == MascaraSegredo)
        TextoAntesEdicao.clear();
    PreparaCaixa(LinhaEdicao);
}

void frmAutorizacoesConfig::MSFG_KeyPress(int &KeyAscii)
{
    EdicaoCancelada = false;
    TXT->setEchoMode(LinhaSecreta(MSFG->Row()) ? QLineEdit::Password : QLineEdit::Normal);
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
    // GravaCelula accepts a password only for the row held in LinhaEdicao, so it must name the row
    // being typed in.
    LinhaEdicao = MSFG->Row();
    PreparaCaixa(LinhaEdicao);
}

// One commit, whatever the number of rows it writes, is one transaction: a row the table refuses
// leaves every row as it was.
void frmAutorizacoesConfig::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return;
    const bool grava = !EdicaoCancelada && m_base.isOpen();
    m_commitFalhou = false;
    // Opened before the base class's handler, so that the rows it commits through GravaCelula all
    // fall inside the transaction.
    if (grava)
        m_base.beginTrans();
    JanelaGrelha::TXT_LostFocus();
    if (grava) {
        try {
            if (m_commitFalhou)
                m_base.rollback();
            else
                m_base.commitTrans();
        } catch (const db::DbError &erro) {
            qWarning() << "frmAutorizacoesConfig: the commit failed:" << erro.text();
            // A failed commit may or may not leave the transaction open; only an open one is
            // rolled back.
            if (m_base.transactionDepth() > 0)
                m_base.rollback();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        }
        // GravaCelula puts new text in the cells as it goes, so after a rollback the grid would
        // show values the table does not hold. If the third of three rows is refused, the reload
        // restores the first two as well.
        Actualizar();
    }
    // Leaves no typed password in the box and returns it to plain text for the next edit.
    TXT->clear();
    TXT->setEchoMode(QLineEdit::Normal);
    GravaApenasLinhaEdicao = false;
}

bool frmAutorizacoesConfig::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (!m_base.isOpen() || coluna != 1 || linha < MSFG->FixedRows() || linha >= MSFG->Rows())
        return false;
    const QString nome = MSFG->TextMatrix(linha, 0);
    if (BaseConfiguracao::CampoSecreto(nome)) {
        // A password row reached by an edit begun in another row is passed over as a success, so
        // it keeps its password and does not roll back the other rows.
        if (linha != LinhaEdicao)
            return true;
        try {
            // A false result only tells the user, and the transaction still commits; a database
            // error marks the commit as failed and undoes every row.
            const bool guardada = BaseConfiguracao::GuardaPalavraPasse(m_base, m_caminho, nome, texto);
            MSFG->setTextMatrix(linha, 1, texto.isEmpty() ? QString() : MascaraSegredo);
            if (!texto.isEmpty() && !guardada)
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5147), MsgBoxCentrada::Informacao);
        } catch (const db::DbError &erro) {
            qWarning() << "frmAutorizacoesConfig: the password's column could not be cleared:" << erro.text();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
            m_commitFalhou = true;
            return false;
        }
        return true;
    }
    if (!GravaValor(nome, texto)) {
        // GravaValor has already shown any message; the flag only makes TXT_LostFocus roll back.
        m_commitFalhou = true;
        return false;
    }
    MSFG->setTextMatrix(linha, 1, texto);
    return true;
}

// Writes one column of the values record (made first when the table holds none).
bool frmAutorizacoesConfig::GravaValor(const QString &coluna, const QString &texto)
{
    const std::optional<db::TableDef> tabela = m_base.tableDef(BaseConfiguracao::TabelaParametros);
    const db::FieldDef *campo = tabela ? tabela->field(coluna) : nullptr;
    if (!campo)
        return false;
    // The text is converted to the column's own type first; when that yields no value, the user is
    // told and the table is not touched.
    const std::optional<db::Value> valor = BaseConfiguracao::ValorDoTexto(campo->type, texto);
    if (!valor) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5146), MsgBoxCentrada::Aviso);
        return false;
    }
    try {
        db::Recordset registos = m_base.openRecordset(
            QStringLiteral("SELECT * FROM ") + m_base.quotedTable(BaseConfiguracao::TabelaParametros) + QStringLiteral(" ORDER BY ")
            + m_base.quotedField(BaseConfiguracao::TabelaParametros, tabela->fields.front().name));
        // With an empty table the typed value creates the values record. The reload that follows
        // the commit then counts one record and adds the descriptions beside it.
        if (registos.eof())
            registos.addNew();
        else
            registos.edit();
        registos.setValue(campo->name, *valor);
        registos.update(db::Replacement::batch("a configuration value typed in its grid"));
        return true;
    } catch (const db::DbError &erro) {
        qWarning() << "frmAutorizacoesConfig: a value could not be written:" << erro.text();
        MsgBoxCentrada::MostraMensagem(erro.code() == db::ErrorCode::TextTooLong ? Linguagens2::Traduz(526) : MsgOperacaoFalhou,
                                       MsgBoxCentrada::Aviso);
        return false;
    }
}

void frmAutorizacoesConfig::Ok_Click(int)
{
    // Without the column, or without a values record, the tick is not stored; unlike GravaValor,
    // this creates no record.
    if (m_base.isOpen() && m_base.hasField(BaseConfiguracao::TabelaParametros, QStringLiteral("avisadadosdeobra"))) {
        db::Recordset registos = m_base.openRecordset(
            QStringLiteral("SELECT * FROM ") + m_base.quotedTable(BaseConfiguracao::TabelaParametros) + QStringLiteral(" ORDER BY ")
            + m_base.quotedField(BaseConfiguracao::TabelaParametros,
                                 m_base.tableDef(BaseConfiguracao::TabelaParametros)->fields.front().name));
        if (!registos.eof()) {
            registos.edit();
            registos.setValue(m_base.findField(BaseConfiguracao::TabelaParametros, QStringLiteral("avisadadosdeobra")),
                              Check1->isChecked());
            registos.update(db::Replacement::batch("the work-data warning setting"));
        }
    }
    // Sizes are kept in twips, the unit Form_Load converts from, and are stored even when the
    // database could not be opened. A close that does not come through here stores neither size
    // nor tick.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("tarefas3V"),
                          QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("tarefas3H"),
                          QString::number(tw::width(*this)));
    close();
}

void frmAutorizacoesConfig::closeEvent(QCloseEvent *event)
{
    if (m_base.isOpen())
        m_base.close();
    JanelaGrelha::closeEvent(event);
}

void frmAutorizacoesConfig::Form_Resize()
{
    try {
        const auto [larguraGrelha, topoBotoes] = AutorizacoesTabela::ColocaGrelhaEOk(*this, *MSFG, *Ok);
        tw::move(*Check1, 30, topoBotoes, std::max(600, larguraGrelha - 1500), 400);
        // Columns share what is left after 320 twips: a grid 5320 wide leaves 5000, split into
        // 1250, 2500 and 1250.
        const double w = larguraGrelha - 320;
        MSFG->setColWidth(0, int(0.25 * w));
        MSFG->setColWidth(1, int(0.5 * w));
        MSFG->setColWidth(2, int(0.25 * w));
        for (int c = 3; c < MSFG->Cols(); ++c)
            MSFG->setColWidth(c, 0);
        Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(2))));
    } catch (...) {
    }
    // Runs even when the layout above threw, since the exception is swallowed there.
    JanelaGrelha::Form_Resize();
}
