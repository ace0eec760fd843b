/*
 * Runs the measurement sheet by editing a copy, storing it and then adopting it. Grid row r shows
 * m_linhas[r - 1]; typing, inserting, deleting and pasting each change a copy of m_linhas, which
 * GravaLinhas makes current only after the database took it, and a refused write reads the sheet
 * again. The total is worked out anew after each load or store. Observations and review mark live
 * in the origin window: both are read on loading, the mark is written back at each click and the
 * observations on closing. Closing does its clean-up once, then fades out on a timer before the
 * window really closes.
 */
#include "budget/quantities/frmMedicoes.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/controls/LimiteTexto.h"
#include "common/CommandB.h"
#include "common/controls/Esvanecimento.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace {

using MedicoesArtigo::Linha;

// In twips, like the layout in Form_Resize; the constructor converts them to pixels.
constexpr int kMedicoesAlturaMinima = 6500;
constexpr int kMedicoesLarguraMinima = 7700;

// The number of parts is shown as stored, with no decimals added.
QString medicoesTextoNP(double valor)
{
    return FuncoesPublicas::regionalSettings().toString(valor, 'f', QLocale::FloatingPointShortest);
}

// Any column not named here falls to the height, so callers must rule out the place, ID and total
// columns first.
double medicoesFactor(const Linha &l, int coluna)
{
    switch (coluna) {
    case frmMedicoes::ColNP: return l.np;
    case frmMedicoes::ColComprimento: return l.comprimento;
    case frmMedicoes::ColLargura: return l.largura;
    default: return l.altura;
    }
}

// Same column rule as medicoesFactor: a column outside ColNP to ColAltura would overwrite the
// height.
void medicoesDefineFactor(Linha &l, int coluna, double valor)
{
    switch (coluna) {
    case frmMedicoes::ColNP: l.np = valor; break;
    case frmMedicoes::ColComprimento: l.comprimento = valor; break;
    case frmMedicoes::ColLargura: l.largura = valor; break;
    default: l.altura = valor; break;
    }
}

// One bit per stored field, counted from the place: ColLocal gives 1, ColNP 2, ColComprimento 4,
// ColLargura 8 and ColAltura 16. A column before ColLocal would make the shift negative, which is
// undefined.
int medicoesCampo(int coluna)
{
    return 1 << (coluna - frmMedicoes::ColLocal);
}

} // namespace

// Only builds the controls. The article is read at the first show, which leaves the opener time to
// set numeroartigo, FrameOrigem and JanelaOrigem after construction.
frmMedicoes::frmMedicoes(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmMedicoes"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9602));

    Obs = new QPlainTextEdit(this);
    Obs->setObjectName(QStringLiteral("Obs"));
    Check1 = new QCheckBox(Linguagens2::Traduz(4064), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    tot = rotulo("tot", QStringLiteral("0.00"));
    tot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = rotulo("Label1", Linguagens2::Traduz(8061));
    Label2 = rotulo("Label2", Linguagens2::Traduz(7235));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    botao.Caption = Linguagens2::Traduz(9604);
    Inserir = new CommandB(botao, this);
    Inserir->setObjectName(QStringLiteral("Inserir"));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    // The sheet's menu is never shown: its items only give the two shortcuts.
    copiar = new QAction(this);
    copiar->setObjectName(QStringLiteral("copiar"));
    copiar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    colar = new QAction(this);
    colar->setObjectName(QStringLiteral("colar"));
    colar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Limits the shortcuts to this window and its child widgets.
    for (QAction *a : {copiar, colar})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt gives an action's shortcut effect only once the action is added to a widget.
    addActions({copiar, colar});
    connect(copiar, &QAction::triggered, this, [this] { copiar_Click(); });
    connect(colar, &QAction::triggered, this, [this] { colar_click(); });

    Timer2 = new ui::Timer(this);
    Timer3 = new ui::Timer(this);
    Timer2->setInterval(25);
    Timer3->setInterval(25);
    connect(Timer2, &ui::Timer::timeout, this, [this] { Timer2_Timer(); });
    connect(Timer3, &ui::Timer::timeout, this, [this] { Timer3_Timer(); });

    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // The ID before and the total after this range are filled by code, not typed.
    PrimeiraColunaEditavel = ColLocal;
    UltimaColunaEditavel = ColAltura;
    ComprimentoMaximo = {0, 20};
    ModoGravacao = Gravacao::UmaCelula;
    setMinimumSize(ui::twips::toPixelsX(kMedicoesLarguraMinima), ui::twips::toPixelsY(kMedicoesAlturaMinima));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Ok, Ok);
}

void frmMedicoes::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
    // Every showing starts a fade from transparent, and clearing the flag lets the next close fade
    // out again. Timer2 is stopped below so that a fade-out still running does not work against
    // the fade-in.
    m_aFechar = false;
    OpacidadeJanela = 0;
    setWindowOpacity(0.0);
    Timer2->stop();
    Timer3->start();
}

void frmMedicoes::Form_Load()
{
    // Set before anything else because Form_Resize does nothing until it is true, and closeEvent
    // skips the clean-up of a sheet that was never loaded.
    m_carregada = true;
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    ui::twips::setHeight(*this, settings::GetSettingNumber(app, seccao, QStringLiteral("HfrmMedicoes"), 7500));
    ui::twips::setWidth(*this, settings::GetSettingNumber(app, seccao, QStringLiteral("WfrmMedicoes"), 6200));
    MSFG->setColAlignment(ColLocal, ui::FlexGrid::flexAlignLeftCenter);
    for (int c = ColNP; c <= ColTotal; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightBottom);
    const QString cabecalhos[] = {"", Linguagens2::Traduz(9605), Linguagens2::Traduz(9606), Linguagens2::Traduz(9607),
                                  Linguagens2::Traduz(9608), Linguagens2::Traduz(9609), Linguagens2::Traduz(233)};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    CarregaMedicoes();
    CarregaObservacoes();
    // Called directly because resizes before the load were ignored; this gives the grid its first
    // column widths.
    Form_Resize();
}

QObject *frmMedicoes::origem() const
{
    // The QPointer turns null when the opener's window is destroyed, and the search by name then
    // takes over. The result can be null, so callers that set properties test it first.
    if (m_origem)
        return m_origem;
    // An opener that named itself only by its form's name.
    for (ChildWindow *j : WindowRegistry::loaded())
        if (j != this && j->formName().compare(FrameOrigem, Qt::CaseInsensitive) == 0)
            return j;
    return nullptr;
}

bool frmMedicoes::Bloqueado() const
{
    // Asked again before every write, not kept from the load, so a lock that appears while the
    // sheet is open counts. The database must be open before its read-only state is looked at.
    return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly();
}

void frmMedicoes::AvisaBloqueado() const
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
}

void frmMedicoes::CarregaMedicoes()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The redraw state is saved and put back, not simply turned on, so a caller that had switched
    // it off finds it still off.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    bool falhou = false;
    try {
        m_linhas = MedicoesArtigo::Le(DbOrcamento, numeroartigo);
        // Looking writes nothing: the blank lines of a new sheet are stored once typed into.
        if (m_linhas.empty())
            m_linhas.resize(5);
    } catch (const std::exception &e) {
        qWarning() << "frmMedicoes: the lines could not be read:" << e.what();
        // After a failed read the sheet is left without lines, so that no line is shown or edited
        // that does not come from the file.
        m_linhas.clear();
        falhou = true;
    }
    // Dropping to the header row first discards the old data rows with their texts; the next call
    // adds empty ones.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_linhas.size()));
    for (int r = 1; r <= int(m_linhas.size()); ++r)
        CarregaLinhaMedicao(r);
    CalculaTotal();
    MSFG->setRedraw(redraw);
    QApplication::restoreOverrideCursor();
    // Shown only after the wait cursor and the redraw are restored, so the message does not appear
    // under an hourglass over a frozen grid.
    if (falhou)
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

// r is a grid row and must lie between 1 and the number of lines; it is not checked here. Zeros
// and a line not stored yet (ID 0) show as empty cells.
void frmMedicoes::CarregaLinhaMedicao(int r)
{
    const Linha &l = m_linhas[std::size_t(r - 1)];
    MSFG->setTextMatrix(r, ColId, l.id ? QString::number(l.id) : QString());
    MSFG->setTextMatrix(r, ColLocal, l.local.trimmed().isEmpty() ? QString() : l.local);
    MSFG->setTextMatrix(r, ColNP, l.np != 0 ? medicoesTextoNP(l.np) : QString());
    for (int c = ColComprimento; c <= ColAltura; ++c) {
        const double f = medicoesFactor(l, c);
        MSFG->setTextMatrix(r, c, f != 0 ? FuncoesPublicas::FormataNumero(f, 2) : QString());
    }
    // Rounded before the test against zero: a value of 0.004 becomes 0 and leaves the cell empty.
    // The factors above are tested unrounded, so a length of 0.004 still shows as a number.
    const double valor = FuncoesPublicas::ArredondaCasas(MedicoesArtigo::ValorLinha(l), 2);
    MSFG->setTextMatrix(r, ColTotal, valor != 0 ? FuncoesPublicas::FormataNumero(valor, 2) : QString());
}

void frmMedicoes::CalculaTotal()
{
    // Worked out from m_linhas, not from the cell texts, which may be rounded or left as typed.
    m_total = MedicoesArtigo::Total(m_linhas);
    tot->setText(FuncoesPublicas::FormataNumero(m_total, 2) + QStringLiteral("  "));
    // Runs after every load and every store, so the origin has the current total from the first
    // showing on, without waiting for the sheet to close.
    if (FrameOrigem == QLatin1String("frmQuantidades"))
        ChamaOperacao(origem(), "RecebeTotalQuantidade", Q_ARG(double, m_total));
}

void frmMedicoes::CarregaObservacoes()
{
    QObject *o = origem();
    QString obs = LePropriedade(o, "Observacoes").toString();
    // LocalVazio is the stored mark for an empty text; it is turned into a really empty box.
    if (obs == MedicoesArtigo::LocalVazio)
        obs.clear();
    Obs->setPlainText(obs);
    // Any positive value ticks the box. Setting it from code does not emit clicked, so loading
    // writes nothing back to the origin.
    Check1->setChecked(LePropriedade(o, "Revisao").toInt() > 0);
}

void frmMedicoes::Check1_Click()
{
    // Written at once as 1 or 0, unlike the observations, which wait for the window to close.
    if (QObject *o = origem())
        o->setProperty("Revisao", Check1->isChecked() ? 1 : 0);
}

bool frmMedicoes::GravaLinhas(std::vector<Linha> &novas, int primeira, int ultima, int campos)
{
    // The lines primeira to ultima (indices), and every line not stored yet before them, so that
    // the stored order (by ID) is the order on screen.
    std::vector<Linha *> escrever;
    for (int i = 0; i <= ultima && i < int(novas.size()); ++i)
        if (i >= primeira || novas[std::size_t(i)].id == 0)
            escrever.push_back(&novas[std::size_t(i)]);
    try {
        // The pointers lead into novas, so it must not be resized until this returns. m_linhas
        // goes along still holding the lines as they were before the edit.
        const db::SaveResult gravado = MedicoesArtigo::Grava(DbOrcamento, numeroartigo, escrever, campos, m_linhas);
        if (!gravado.saved()) {
            // Each field named by its column's header, the stored value as its cell shows it.
            std::vector<MensagemGravacao::Campo> rotulos;
            for (int c = ColLocal; c <= ColAltura; ++c)
                rotulos.push_back({MedicoesArtigo::NomeCampo(c - ColLocal), MSFG->TextMatrix(0, c).trimmed(), [](const db::Value &v) {
                                       return v.type() == db::Value::Type::Text || v.isNull() ? v.toText().trimmed()
                                                                                                : FuncoesPublicas::FormataNumero(v.toDouble(), 2);
                                   }});
            MensagemGravacao::Avisa(gravado, rotulos);
            // The edit is dropped and the sheet shows what the file holds now, so the next edit
            // starts from the stored values.
            CarregaMedicoes();
            return false;
        }
    } catch (const std::exception &e) {
        ComposicaoGrelha::MostraFalhaEscrita("frmMedicoes", e);
        CarregaMedicoes();
        return false;
    }
    // Only after a successful write. The caller's vector is emptied by the move and must not be
    // used afterwards.
    m_linhas = std::move(novas);
    MSFG->setRows(1 + int(m_linhas.size()));
    // Redraws from the first changed line to the end, which also fills rows just added to the
    // grid.
    for (int r = primeira + 1; r <= int(m_linhas.size()); ++r)
        CarregaLinhaMedicao(r);
    // The earlier lines may have received an ID in this write. Only that cell is touched, so
    // numbers shown as they were typed keep their look.
    for (int r = 1; r <= primeira && r <= int(m_linhas.size()); ++r)
        MSFG->setTextMatrix(r, ColId, m_linhas[std::size_t(r - 1)].id ? QString::number(m_linhas[std::size_t(r - 1)].id) : QString());
    CalculaTotal();
    return true;
}

bool frmMedicoes::GravaCelula(int linha, int coluna, const QString &texto)
{
    // A cell outside the lines or the editable columns has nothing to store, which counts as
    // success.
    if (linha < 1 || linha > int(m_linhas.size()) || coluna < ColLocal || coluna > ColAltura)
        return true;
    if (Bloqueado()) {
        AvisaBloqueado();
        // Reading again takes the typed text off the grid, since it was not stored.
        CarregaMedicoes();
        return false;
    }
    // All changes go to this copy, so a refused value or write leaves m_linhas as it was.
    std::vector<Linha> novas = m_linhas;
    Linha &l = novas[std::size_t(linha - 1)];
    bool expressao = false;
    if (coluna == ColLocal) {
        // An emptied place keeps the stored one.
        if (texto.isEmpty()) {
            CarregaLinhaMedicao(linha);
            return true;
        }
        l.local = texto;
    } else {
        // The text may be a calculation; expressao tells the two apart for the display at the end.
        const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto, &expressao);
        if (!valor) {
            CarregaLinhaMedicao(linha); // refused, the user told why: the stored value stays
            return false;
        }
        medicoesDefineFactor(l, coluna, *valor);
    }
    // Taken now because GravaLinhas moves novas away.
    const double valor = coluna == ColLocal ? 0 : medicoesFactor(l, coluna);
    if (!GravaLinhas(novas, linha - 1, linha - 1, medicoesCampo(coluna)))
        return false;
    // A typed number stays as typed until the sheet is read again; a computed one shows rounded.
    if (coluna != ColLocal && !expressao && valor != 0)
        MSFG->setTextMatrix(linha, coluna, texto.trimmed());
    return true;
}

void frmMedicoes::Inserir_Click()
{
    if (Bloqueado()) {
        AvisaBloqueado();
        return;
    }
    std::vector<Linha> novas = m_linhas;
    const int primeira = int(novas.size());
    // With 12 lines the new ones have indices 12 to 16. Here blank lines are stored at once,
    // together with any earlier ones not stored yet.
    novas.resize(novas.size() + 5);
    if (!GravaLinhas(novas, primeira, int(novas.size()) - 1, MedicoesArtigo::TodosCampos))
        return;
    // Read from the grid after the write, which has already added the new rows.
    const int ultima = MSFG->Rows() - 1;
    MSFG->select(ultima, ColLocal, ultima, ColLocal);
    MSFG->setTopRow(ultima);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

// Delete over the selection: the places become blank, the factors 0, in one write.
void frmMedicoes::ApagaSeleccao()
{
    // The selection may have been dragged upwards or to the left, so both ends are put in order.
    // Columns are cut to the editable ones: with only the total selected, c1 is 6 and c2 is 5, and
    // nothing happens.
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c1 = std::max(int(ColLocal), std::min(MSFG->Col(), MSFG->ColSel()));
    const int c2 = std::min(int(ColAltura), std::max(MSFG->Col(), MSFG->ColSel()));
    if (r1 < 1 || c1 > c2)
        return;
    // Lines not stored yet are blank already.
    int ultima = 0;
    for (int r = r1; r <= r2 && r <= int(m_linhas.size()); ++r)
        if (m_linhas[std::size_t(r - 1)].id)
            ultima = r;
    // Nothing selected is stored, so there is nothing to blank and no lock warning is needed.
    if (ultima == 0)
        return;
    if (Bloqueado()) {
        AvisaBloqueado();
        CarregaMedicoes();
        return;
    }
    std::vector<Linha> novas = m_linhas;
    int campos = 0;
    for (int c = c1; c <= c2; ++c) {
        // The same fields are written for every line of the range, so one mask serves them all.
        campos |= medicoesCampo(c);
        for (int r = r1; r <= ultima; ++r) {
            Linha &l = novas[std::size_t(r - 1)];
            if (c == ColLocal)
                l.local = MedicoesArtigo::LocalVazio;
            else
                medicoesDefineFactor(l, c, 0);
        }
    }
    // Grid rows become indices by taking 1 off. The result is not needed, since after a refusal
    // GravaLinhas has already told the user and read the sheet again.
    GravaLinhas(novas, r1 - 1, ultima - 1, campos);
    MSFG->select(r1, c1, r1, c1);
}

void frmMedicoes::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Clearing the code marks the key as used, and the return keeps it from the base handler
        // as well.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (KeyCode == ui::vbKeyDelete)
        ApagaSeleccao();
    // The place takes 20 characters; the limit must not stay on the box for the number columns.
    if (MSFG->Col() != ColLocal)
        LimiteTexto::Para(*TXT, 0);
    // Comes after the limit is lifted, so that the base handler finds the box already without it
    // in a number column.
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmMedicoes::copiar_Click()
{
    QString texto = TextoSeleccao();
    // Rows leave separated by a single carriage return instead of the pair.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    QGuiApplication::clipboard()->setText(texto);
}

// The clipboard block laid over the sheet from the current cell: lines past the last one are
// added, and every line it covers is stored as if typed, all in one write. A block that would
// reach the total column, a value that cannot be computed or a refused write changes nothing.
void frmMedicoes::colar_click()
{
    const int R = MSFG->Row(), K = MSFG->Col();
    if (R < 1 || K < ColLocal)
        return;
    const std::vector<QStringList> bloco = MedicoesArtigo::LeBloco(QGuiApplication::clipboard()->text());
    if (bloco.empty())
        return;
    // The first row sets the width and every row is read up to it, so LeBloco must return rows at
    // least that wide.
    const int altura = int(bloco.size()), largura = int(bloco.front().size());
    // From ColNP (2), four columns end at 5, the height, and are accepted; a fifth would land on
    // 6, the total.
    if (K + largura - 1 >= ColTotal) {
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    if (Bloqueado()) {
        AvisaBloqueado();
        return;
    }
    std::vector<Linha> novas = m_linhas;
    // Grows only when the block passes the end: with 5 lines, pasting 3 rows at row 4 needs 4 - 1
    // + 3 = 6, so one line is added.
    if (int(novas.size()) < R - 1 + altura)
        novas.resize(std::size_t(R - 1 + altura));
    int campos = 0;
    for (int i = 0; i < altura; ++i) {
        Linha &l = novas[std::size_t(R - 1 + i)];
        for (int j = 0; j < largura; ++j) {
            const int c = K + j;
            const QString &texto = bloco[std::size_t(i)][j];
            campos |= medicoesCampo(c);
            if (c == ColLocal) {
                // An empty place in the block keeps the line's own, as when a cell is emptied by
                // hand.
                if (!texto.isEmpty())
                    l.local = texto;
                continue;
            }
            const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto);
            // Leaving here drops the copy with the cells already laid on it, so no part of the
            // block is kept.
            if (!valor)
                return; // refused, the user told why
            medicoesDefineFactor(l, c, *valor);
        }
    }
    // Pasting 3 rows at row 4 stores indices 3 to 5. The write also covers blank lines above them
    // that were not stored yet.
    if (!GravaLinhas(novas, R - 1, R - 2 + altura, campos))
        return;
    MSFG->select(R, K, R - 1 + altura, K + largura - 1);
}

// What "Sair" leaves behind, also when the sheet is closed otherwise: its size, the observations
// handed back to the origin, and no blank lines past the four after the last measured one.
void frmMedicoes::Fecha()
{
    // Set first, because closing passes through closeEvent twice when there is a fade and this
    // must run only once.
    m_fechada = true;
    FuncoesPublicas::GravaTamanhoForm(this);
    // Handed over even when the budget is locked, as this goes to the origin window and not to the
    // database.
    if (QObject *o = origem())
        o->setProperty("Observacoes", Obs->toPlainText());
    if (Bloqueado())
        return;
    try {
        MedicoesArtigo::Remove(DbOrcamento, MedicoesArtigo::LinhasSobrantes(m_linhas));
    } catch (const std::exception &e) {
        // Only logged: blank lines left in the file do not keep the window from closing.
        qWarning() << "frmMedicoes: the blank lines could not be removed:" << e.what();
    }
}

void frmMedicoes::Ok_Click()
{
    // Goes through closeEvent like any other way of closing, so the clean-up and the fade are the
    // same.
    close();
}

void frmMedicoes::closeEvent(QCloseEvent *evento)
{
    if (!m_fechada && m_carregada)
        Fecha();
    // The first close request fades the window out; a window not shown, already transparent or
    // asked again closes at once, so that a sheet whose fade never ticks never stays open.
    if (!m_aFechar && isVisible() && OpacidadeJanela > 0 && !Timer2->isActive()) {
        Timer3->stop();
        Timer2->start();
        // Ignoring the event keeps the window open while it fades; Timer2_Timer calls close()
        // again at the end.
        evento->ignore();
        return;
    }
    Timer2->stop();
    Timer3->stop();
    // Full opacity is restored in both the counter and the window, so a sheet that is kept and not
    // destroyed is not left transparent.
    OpacidadeJanela = 255;
    setWindowOpacity(1.0);
    JanelaGrelha::closeEvent(evento);
}

void frmMedicoes::Timer3_Timer()
{
    // PassoEntrada takes one step per tick and returns true once the fade is complete.
    if (Esvanecimento::PassoEntrada(*this))
        Timer3->stop();
}

void frmMedicoes::Timer2_Timer()
{
    if (!Esvanecimento::PassoSaida(*this))
        return;
    Timer2->stop();
    // Must be set before close(), since it is what makes closeEvent accept the request instead of
    // starting another fade.
    m_aFechar = true;
    close();
}

void frmMedicoes::Form_Resize()
{
    if (!m_carregada)
        return;
    namespace tw = ui::twips;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this), altura = tw::scaleHeight(*this);
    // With an inner height of 7500 twips the grid takes 5400, the total line starts at 5600 and
    // the buttons at 6700, ending at 7075. The lower bound of 0 keeps a very small window from
    // giving negative sizes.
    const int larguraGrelha = std::max(largura - 300, 0), alturaGrelha = std::max(altura - 2100, 0);
    tw::move(*MSFG, 150, 100, larguraGrelha, alturaGrelha);
    // Under the grid: "Obs:" with its box, then the total at the right; the buttons and the
    // review box on the last line.
    const int direita = 150 + larguraGrelha - 200;
    const int topoTotal = 100 + alturaGrelha + 100;
    const int topoBotoes = topoTotal + 1000 + 100, alturaBotao = 375;
    // Placed leftwards from the right edge: with a grid 7700 wide, direita is 7650, Ok runs from
    // 6650 to 7650 and Inserir from 5100 to 6600.
    tw::move(*Ok, direita - 1000, topoBotoes, 1000, alturaBotao);
    tw::move(*Inserir, direita - 1000 - 50 - 1500, topoBotoes, 1500, alturaBotao);
    tw::move(*tot, direita - 1800, topoTotal, 1800, 255);
    // Sized to its translated text first, because the next line uses the resulting width to set it
    // beside the total.
    Label1->adjustSize();
    tw::move(*Label1, direita - 1800 - 50 - tw::width(*Label1), topoTotal, tw::width(*Label1), 255);
    Label2->adjustSize();
    tw::move(*Label2, 150, topoTotal, tw::width(*Label2), 255);
    const int esquerdaObs = 150 + tw::width(*Label2) + 30;
    // Measured from where Inserir has just been placed, so the buttons must be moved before this;
    // never narrower than 500.
    const int larguraObs = std::max(tw::left(*Inserir) - 100 - esquerdaObs, 500);
    tw::move(*Obs, esquerdaObs, topoTotal, larguraObs, 1000);
    tw::move(*Check1, esquerdaObs, topoBotoes, 2500, alturaBotao);
    const double w = std::max(larguraGrelha - 320, 0);
    // The shares add up to 1 and the ID column gets none, which hides it while its text stays
    // readable by code. With a grid of 7700, w is 7380: the place gets 1845, the parts 738, each
    // dimension 1107 and the total 1476.
    const double partes[NumColunas] = {0, 0.25, 0.10, 0.15, 0.15, 0.15, 0.20};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    tw::setWidth(*Label, MSFG->ColWidth(ColNP));
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}
