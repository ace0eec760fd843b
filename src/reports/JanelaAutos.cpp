#include "reports/JanelaAutos.h"

#include "common/VerificacaoOrtografica.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShowEvent>

JanelaAutos::JanelaAutos(const QString &formName, QWidget *parent)
    : JanelaGrelha(formName, parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    MSFG2 = new ui::FlexGrid(this);
    GrelhaAutos::PreparaGrelhas(*MSFG, *MSFG2);
    connect(MSFG2, &ui::FlexGrid::ColumnResized, this, [this](int coluna) {
        // A border dragged in the header grid moves the data grid's with it.
        if (coluna < 1)
            return;
        MSFG->setColWidth(coluna, MSFG2->ColWidth(coluna));
        DesenhaMoldura();
    });
    // The editable columns: code to price, the report's quantity and the percentage invoiced.
    PrimeiraColunaEditavel = ColArt;
    UltimaColunaEditavel = ColPrecoUnitario;
    ColunaExtra1 = ColAuto;
    ColunaExtra2 = ColPercentagem;
    ComprimentoMaximo = GrelhaAutos::TamanhosEdicao();

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto botao = [this](const char *nome) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        ui::twips::move(*b, 30, 0, 1500, 300);
        return b;
    };
    NovoArtigo = botao("NovoArtigo");
    InserirArtigo = botao("InserirArtigo");
    Remover = botao("Remover");
    Ok = botao("Ok");
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });

    auto etiqueta = [this](const char *nome, bool negrito) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(negrito);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::twips::move(*l, 0, 0, 1900, 255);
        return l;
    };
    Label1 = etiqueta("Label1", true);
    Label2 = etiqueta("Label2", false);
    Label3 = etiqueta("Label3", true);
    Label4 = etiqueta("Label4", false);
    Label5 = etiqueta("Label5", false);
    Label6 = etiqueta("Label6", true);
    Label7 = etiqueta("Label7", false);
    Label8 = etiqueta("Label8", true);
}

JanelaAutos::~JanelaAutos()
{
    if (MSFG2)
        MSFG2->disconnect(this);
}

void JanelaAutos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    const bool primeira = !m_carregada;
    if (!CarregaUmaVez([this] {
            Form_Load();
            return m_carregada;
        }))
        return;
    if (primeira) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // In the main window's work area the frame, not this window, becomes the active one.
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates agora) {
                if (agora & Qt::WindowActive)
                    TornaActivo();
            });
            sub->showMaximized();
        }
        Form_Resize();
    }
    TornaActivo();
    // The notice waits until the show that brought the window is over: a question's own loop
    // run inside a show lets the windows shown with this one be taken apart, or shown and
    // activated again, while that show still walks them.
    if (primeira)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && !Fechou())
                    AvisaAoAbrir();
            },
            Qt::QueuedConnection);
}

bool JanelaAutos::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && m_carregada)
        TornaActivo();
    return JanelaGrelha::event(evento);
}

void JanelaAutos::Ok_Click()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void JanelaAutos::TXT_KeyDown(int &KeyCode, int Shift)
{
    UltimaTeclaEdicao = KeyCode;
    JanelaGrelha::TXT_KeyDown(KeyCode, Shift);
}

void JanelaAutos::TXT_LostFocus()
{
    const int r = LinhaEdicao;
    JanelaGrelha::TXT_LostFocus();
    // An edit that wrote nothing (Esc, a refused value) shows the line as stored again.
    if (!TXT->isVisible() && linha(r))
        PreencheLinha(r);
}

int JanelaAutos::linhaIndice(int linhaGrelha) const
{
    const int i = linhaGrelha - PrimeiraLinha;
    if (i < 0 || i >= int(m_mostradas.size()))
        return -1;
    return m_mostradas[std::size_t(i)];
}

const LinhaAuto *JanelaAutos::linha(int linhaGrelha) const
{
    const int i = linhaIndice(linhaGrelha);
    return i < 0 ? nullptr : &m_linhas[std::size_t(i)];
}

double JanelaAutos::ValorAcumuladoLinha(int linhaGrelha) const
{
    const LinhaAuto *l = linha(linhaGrelha);
    qint64 unidades = 0;
    if (l && l->precoMostrado() != 0)
        unidades = l->unidadesAte(int(l->autos.size()));
    return FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda);
}

int JanelaAutos::MostraLinhas(int n)
{
    int ultimo = 0;
    m_mostradas.clear();
    const bool filtro = Check1->isChecked();
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaAuto &l = m_linhas[i];
        ultimo = std::max(ultimo, l.ultimoAutoPreenchido());
        if (!filtro || l.bold || l.autoValor(n) != 0)
            m_mostradas.push_back(int(i));
    }
    MSFG->setRows(PrimeiraLinha + int(m_mostradas.size()));
    const int total = int(m_mostradas.size());
    for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r) {
        PreencheLinha(r);
        if (total > 200 && r % 200 == 0)
            JanelaPrincipal::MostraProgresso(r, total);
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    return ultimo;
}

void JanelaAutos::MostraLinhaNova(const LinhaAuto &nova)
{
    m_linhas.push_back(nova);
    m_mostradas.push_back(int(m_linhas.size()) - 1);
    MSFG->setRedraw(false);
    MSFG->setRows(MSFG->Rows() + 1);
    const int ultima = MSFG->Rows() - 1;
    PreencheLinha(ultima);
    GrelhaAutos::ColoreColunasAuto(*MSFG);
    MSFG->select(ultima, 0, ultima, 0);
    MSFG->setTopRow(ultima);
    MSFG->setRedraw(true);
    DesenhaMoldura();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaAutos::InsereLinhaActual(db::Database &base, const QString &tabela)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qint64 posicao = 1;
    int nivel = 0;
    if (const LinhaAuto *l = linha(MSFG->Row())) {
        posicao = l->ordem;
        nivel = l->capitulo;
    }
    try {
        // The lines from the new one's place on move down one, over the whole table (hidden
        // lines too), in the insert's own transaction.
        LinhasAutos::InsereLinha(base, tabela, posicao, nivel);
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": a line could not be inserted:" << e.what();
        QApplication::restoreOverrideCursor();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Ok);
        Actualizar();
        return;
    }
    QApplication::restoreOverrideCursor();
    Actualizar();
}

void JanelaAutos::RemoveLinhaActual(db::Database &base, const QString &tabela)
{
    const int r = MSFG->Row();
    const int i = linhaIndice(r);
    if (i < 0)
        return;
    const LinhaAuto &l = m_linhas[std::size_t(i)];
    if (!GrelhaAutos::ConfirmaRemocao(l)) {
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        LinhasAutos::RemoveLinha(base, tabela, l.id);
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": the line" << l.id << "could not be removed:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        Actualizar();
        return;
    }
    // The others keep their Ordem: the gap left does not matter to the order.
    m_linhas.erase(m_linhas.begin() + i);
    m_mostradas.erase(m_mostradas.begin() + (r - PrimeiraLinha));
    for (int &m : m_mostradas)
        if (m > i)
            --m;
    MSFG->RemoveItem(r);
    CalculaTotais();
    DesenhaMoldura();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaAutos::PosicionaGrelhas(int topo, int folga)
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this), altura = tw::scaleHeight(*this);
    // The titles' row holds two lines: the share's title is written on two, and a narrow figure
    // column wraps its title rather than cut it.
    QFont titulos = MSFG2->font();
    titulos.setBold(true);
    MSFG2->setRowHeight(1, std::max(MSFG2->RowHeight(1), tw::fromPixelsY(2 * QFontMetrics(titulos).lineSpacing() + 4)));
    tw::setTop(*MSFG2, topo);
    tw::setHeight(*MSFG2, MSFG2->RowPos(2) + folga);
    tw::setTop(*MSFG, topo + MSFG2->RowPos(2));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 1, 2);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 2, 2);
}

int JanelaAutos::PosicionaTotais(int direita, int esquerdaLivre)
{
    namespace tw = ui::twips;
    // From the right: the report's total, the balance, the accumulated, the budget's total; each
    // a caption over its figure.
    const std::pair<QLabel *, QLabel *> colunas[] = {{Label4, Label3}, {Label7, Label8}, {Label5, Label6}, {Label2, Label1}};
    const auto justa = [](const QLabel *legenda, const QLabel *valor) {
        return tw::fromPixelsX(std::max(legenda->sizeHint().width(), valor->sizeHint().width()));
    };
    constexpr int larguraDesenho = 1900, espacoDesenho = 200, espacoJusto = 100;
    int desenho = 0;
    for (auto [legenda, valor] : colunas)
        desenho += std::max(larguraDesenho, justa(legenda, valor)) + espacoDesenho;
    // Where the strip cannot hold them so beside the commands at its left, each column is only as
    // wide as its caption and figure.
    const bool apertado = direita - desenho < esquerdaLivre;
    int x = direita;
    for (auto [legenda, valor] : colunas) {
        const int largura = apertado ? justa(legenda, valor) : std::max(larguraDesenho, justa(legenda, valor));
        for (QLabel *l : {legenda, valor}) {
            tw::setWidth(*l, largura);
            tw::setLeft(*l, x - largura);
        }
        x -= largura + (apertado ? espacoJusto : espacoDesenho);
    }
    return tw::left(*Label2);
}

void JanelaAutos::VerificacaoOrtografica()
{
    // The window says itself why it cannot be written (a locked budget, a read-only file).
    if (RecusaEscrita())
        return;
    // The stored descriptions are checked, not the grid's text, and a correction goes through
    // the commit a typed description takes.
    OrtografiaGrelha alvo(
        *MSFG, ColDescricao,
        [this](int r) {
            const LinhaAuto *l = linha(r);
            return l ? l->descricao : QString();
        },
        [this](int r, int coluna, const QString &texto) {
            LinhaEdicao = LinhaSeleccao = r;
            ColunaEdicao = coluna;
            return GravaCelula(r, coluna, texto);
        });
    ::VerificacaoOrtografica::Verifica(alvo);
}
