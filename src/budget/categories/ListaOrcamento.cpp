/*
 * Shows stored names in an editable grid and keeps it in step with the budget database: subclasses
 * load the rows and write a name, while the code here handles editing, pasting, layout and
 * failures. The first showing runs Form_Load and then Form_Resize. A typed or pasted name goes
 * through GravaCelula, which puts it in the grid only after the write is accepted. A locked
 * budget, a refused save or an exception leads to Actualizar, which reloads the list.
 */
#include "budget/categories/ListaOrcamento.h"

#include "budget/ListasGrelha.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

// Leaves the grid with its header only. Loading waits for showEvent, because Form_Load and Carrega
// are pure virtual and cannot reach the subclass while this constructor runs.
ListaOrcamento::ListaOrcamento(const QString &formName, int textoTitulo, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_textoTitulo(textoTitulo)
{
    setWindowTitle(Linguagens2::Traduz(textoTitulo));
    setTag(QString::fromLatin1(TagOrcamento));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColNome;
    ComprimentoMaximo = {0, 100};
    RealcaLinha = true;

    auto botao = [this](const char *nome) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Inserir = botao("Inserir");
    Remover = botao("Remover");
    Ok = botao("Ok");
    Ok->setText(Linguagens2::Traduz(204));
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    // The wrapper stops a std::exception from leaving the slot, since Qt does not support
    // exceptions thrown through its signal delivery.
    connect(Inserir, &QPushButton::clicked, this, [this] { ExecutaComando([this] { Inserir_Click(); }); });
    connect(Remover, &QPushButton::clicked, this, [this] { ExecutaComando([this] { Remover_Click(); }); });
}

void ListaOrcamento::ExecutaComando(const std::function<void()> &comando)
{
    try {
        comando();
    } catch (const std::exception &e) {
        MostraFalha(e);
    }
}

// With Rows() at 3, rows 1 and 2 are read, while 0 and 3 give 0. A cell that does not hold a
// number also gives 0, which GravaCelula refuses.
qint64 ListaOrcamento::IdLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, ColId).trimmed().toLongLong();
}

bool ListaOrcamento::TemLinhas() const
{
    return MSFG->Rows() > 1;
}

int ListaOrcamento::LinhaDados() const
{
    const int linha = MSFG->Row();
    return linha >= 1 && linha < MSFG->Rows() ? linha : 0;
}

bool ListaOrcamento::RecusaBloqueado()
{
    return ListasGrelha::RecusaOrcamentoBloqueado();
}

void ListaOrcamento::MostraFalha(const std::exception &erro)
{
    ListasGrelha::AvisaFalhaOrcamento(objectName(), erro);
    Actualizar();
}

void ListaOrcamento::Actualizar()
{
    // The position is read before Carrega refills the grid, so that it can be restored afterwards.
    const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    TXT->hide();
    EsqueceRealce();
    try {
        Carrega();
    } catch (const std::exception &e) {
        // The failure ends here, so MostraFalha can call this method without a second exception
        // coming back. The steps below then work on whatever rows Carrega left.
        qWarning() << objectName() << ": the list could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    AjustaAlturas();
    // Rows gone with the reload leave the grid on its last row.
    const int ultima = MSFG->Rows() - 1;
    // std::clamp needs a lower bound no greater than the upper one, so a grid with only its header
    // is skipped. If row 7 was current and the reload leaves 5 data rows, row 5 is selected.
    if (ultima >= 1) {
        MSFG->setTopRow(std::clamp(topo, 1, ultima));
        const int l = std::clamp(linha, 1, ultima);
        const int c = std::clamp(coluna, 1, MSFG->Cols() - 1);
        MSFG->select(l, c, l, c);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void ListaOrcamento::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, ColNome);
}

// The row and column are kept with the text because colar compares both with its target.
void ListaOrcamento::Copiar()
{
    TextoCopiado = MSFG->Text();
    LinhaCopiada = MSFG->Row();
    ColunaCopiada = MSFG->Col();
}

void ListaOrcamento::colar()
{
    const int linha = LinhaDados();
    const int coluna = MSFG->Col();
    // ColunaCopiada starts at -1, so nothing is pasted before a first copy. Pasting onto the
    // copied row itself is also ignored.
    if (linha == 0 || linha == LinhaCopiada || coluna != ColunaCopiada || coluna != ColNome)
        return;
    LinhaEdicao = LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    GravaCelula(linha, coluna, TextoCopiado);
    DesenhaMoldura();
}

void ListaOrcamento::Ok_Click()
{
    close();
}

// Keys are dropped while the list is empty, which also makes the menu's "editar" do nothing then.
void ListaOrcamento::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (!TemLinhas())
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void ListaOrcamento::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    if (!TemLinhas())
        return;
    try {
        JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
    } catch (const std::exception &e) {
        MostraFalha(e);
    }
}

void ListaOrcamento::TXT_LostFocus()
{
    // Row commands never reach the header: it has no record.
    if (LinhaEdicao < 1 || LinhaSeleccao < 1) {
        TXT->hide();
        return;
    }
    JanelaGrelha::TXT_LostFocus();
}

db::SaveResult ListaOrcamento::NomeLido(const QString &tabela, qint64 id, const QString &lido, const QString &nome)
{
    // The record starts from the name the list showed and nome is set over it, so save has both
    // the old value and the new one.
    db::LoadedRecord registo = db::LoadedRecord::fromShown(tabela, QStringLiteral("ID"), id, {{QStringLiteral("Nome"), lido}});
    registo.set(QStringLiteral("Nome"), nome);
    return registo.save(DbOrcamento);
}

// Returns true only once the name is stored and shown. A text that NomeEscrito rejects returns
// false with no write and no reload.
bool ListaOrcamento::GravaCelula(int linha, int coluna, const QString &texto)
{
    const qint64 id = IdLinha(linha);
    if (coluna != ColNome || id == 0)
        return false;
    if (RecusaBloqueado()) {
        Actualizar();
        return false;
    }
    const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto);
    if (!nome)
        return false;
    try {
        // The cell still holds the old name here, and it is passed as the value the write expects
        // to find.
        const db::SaveResult gravado = GravaNome(linha, id, MSFG->TextMatrix(linha, ColNome), *nome);
        if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("Nome"), MSFG->TextMatrix(0, ColNome).trimmed(), {}}})) {
            Actualizar();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        return false;
    }
    MSFG->setTextMatrix(linha, ColNome, *nome);
    AjustaAlturaLinha(linha);
    return true;
}

void ListaOrcamento::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar")) {
        // MSFG_KeyDown takes the key by reference, so it needs a variable and not a literal.
        int tecla = 113; // F2
        MSFG_KeyDown(tecla, 0);
    } else if (palavra == QLatin1String("inserir")) {
        Inserir_Click();
    } else if (palavra == QLatin1String("eliminar")) {
        Remover_Click();
    } else if (palavra == QLatin1String("copiar")) {
        Copiar();
    } else if (palavra == QLatin1String("colar")) {
        colar();
    }
}

void ListaOrcamento::MostraNovaLinha(const std::vector<QString> &celulas)
{
    ListasGrelha::AcrescentaLinha(*MSFG, celulas, ColNome);
    AjustaAlturaLinha(MSFG->Rows() - 1);
    DesenhaMoldura();
}

void ListaOrcamento::RetiraLinha(int linha)
{
    // The highlight is dropped first, because removing a row renumbers those below it.
    EsqueceRealce();
    if (ListasGrelha::RetiraLinha(*MSFG, linha))
        DesenhaMoldura();
}

void ListaOrcamento::AjustaAlturas()
{
    if (TemLinhas())
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColNome, *Label, &m_alturas);
}

void ListaOrcamento::AjustaAlturaLinha(int linha)
{
    ListasGrelha::AjustaAlturaLinha(*MSFG, *Label, ColNome, linha);
}

// The subclass must set the column count beforehand. A text number of 0 gives an empty header, and
// columns beyond the end of textos are left as they are.
void ListaOrcamento::Cabecalhos(const std::vector<int> &textos)
{
    for (int c = 0; c < MSFG->Cols() && c < int(textos.size()); ++c)
        MSFG->setTextMatrix(0, c, textos[std::size_t(c)] ? Linguagens2::Traduz(textos[std::size_t(c)]) : QString());
    MSFG->setColAlignment(ColNome, 1);
}

void ListaOrcamento::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before loading, so that another show event arriving during Form_Load does not start a
    // second load.
    m_carregada = true;
    ListasGrelha::PrimeiraApresentacao(*this, m_textoTitulo);
    Form_Load();
    Form_Resize();
}

void ListaOrcamento::PosicionaExtras(int, int) {}

// Works in twips: an inner height of 6000 puts the buttons at 6000 - 880 + 300 = 5420.
void ListaOrcamento::Form_Resize()
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QPushButton *b : {Inserir, Remover, Ok})
        tw::setTop(*b, altura - 880 + 300);
    PosicionaExtras(largura, altura);
    // The grid must already be placed, since the column widths come from its new width: 5320 gives
    // the columns 5000.
    DefineLargurasColunas(tw::width(*MSFG) - 320);
    FuncoesPublicas::PosicionaBotoes(this, false);
    // Names wrap within their column, so row heights are computed after the widths are set.
    AjustaAlturas();
    if (ModoReorcamentacao)
        MSFG->setBackColor(RGB(170, 245, 190));
    DesenhaMoldura();
}
