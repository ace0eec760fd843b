#include "help/Tutorial2.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "help/DocumentosAjuda.h"
#include "help/Instrucoes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWheelEvent>

namespace tw = ui::twips;

constexpr int kAjudaIndisponivel = 17651;

namespace {

const QColor &ajudaFundo()
{
    static const QColor fundo = toQColor(RGB(245, 245, 215));
    return fundo;
}

void ajudaPintaFundo(QWidget &w)
{
    QPalette paleta = w.palette();
    paleta.setColor(QPalette::Window, ajudaFundo());
    paleta.setColor(QPalette::Base, ajudaFundo());
    w.setPalette(paleta);
    w.setAutoFillBackground(true);
}

// The arrow that opens a section and the picture that closes it, drawn rather than shipped.
QPixmap ajudaSeta()
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 114, 198));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
    return imagem;
}

QPixmap ajudaFechar()
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 0, 0), 2.5));
    p.drawLine(3, 3, 13, 13);
    p.drawLine(13, 3, 3, 13);
    return imagem;
}

// The context menu a window shows, pictured as the user sees it in the language in force; a null
// picture for a window without one.
QPixmap ajudaMenuContexto(const QString &janela)
{
    static const std::pair<const char *, const char *> menus[] = {
        {"frmArtigos", "Artigos_Autos"},      {"frmActividades", "Atividades"},
        {"frmRecursos", "Recursos"},          {"frmPrecosDirectos", "PDiretos"},
        {"frmArtgActvRec", "ActvRec_Ac"},     {"frmActvRec", "ActvRec_Ac"},
        {"frmInserirActividades", "Atividades"}, {"frmInserirRecursos", "Recursos-Inserir"},
    };
    for (const auto &[nome, contexto] : menus) {
        if (janela.toUpper() != QString::fromLatin1(nome).toUpper())
            continue;
        QMenu menu;
        if (!PopUp::ConstroiMenu(QString::fromLatin1(contexto), menu))
            return {};
        menu.adjustSize();
        return menu.grab();
    }
    return {};
}

// A stretch of a help document with its formatting.
QTextDocumentFragment ajudaTrecho(const QTextDocument &documento, int inicio, int fim)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&documento));
    cursor.setPosition(inicio);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    return cursor.selection();
}

QTextEdit *ajudaCaixa(QWidget *pai)
{
    auto *caixa = new QTextEdit(pai);
    caixa->setReadOnly(true);
    caixa->setFrameShape(QFrame::NoFrame);
    caixa->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ajudaPintaFundo(*caixa);
    return caixa;
}

} // namespace

Tutorial2::Tutorial2(QWidget *parent)
    : ChildWindow(QStringLiteral("Tutorial2"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(Linguagens2::Traduz(154));
    resize(tw::toPixelsX(9000), tw::toPixelsY(9000));
    ajudaPintaFundo(*this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(Linguagens2::Traduz(154) + QStringLiteral("   "));
    TabStrip1->addTab(Linguagens2::Traduz(7219));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    QFont letraTitulo = Text1->font();
    letraTitulo.setBold(true);
    Text1->setFont(letraTitulo);
    ajudaPintaFundo(*Text1);
    RichTextBox1 = ajudaCaixa(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setVisible(false);
    MSFG->installEventFilter(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setVisible(false);
    Check1 = new QCheckBox(Linguagens2::Traduz(7220), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(7221), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setVisible(false);
    PanelComoFazer = new QWidget(this);
    PanelComoFazer->setObjectName(QStringLiteral("PanelComoFazer"));
    PanelComoFazer->setVisible(false);
    ajudaPintaFundo(*PanelComoFazer);
    ImagemFechar = new QLabel(PanelComoFazer);
    ImagemFechar->setObjectName(QStringLiteral("ImagemFechar"));
    ImagemFechar->setPixmap(ajudaFechar());
    ImagemFechar->setCursor(Qt::PointingHandCursor);
    ImagemFechar->setVisible(false);
    ImagemFechar->installEventFilter(this);

    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) { TabStrip1_Click(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Picture1->setVisible(Check1->isChecked() && !Picture1->pixmap().isNull());
        Picture1->raise();
    });
}

Tutorial2::~Tutorial2() = default;

void Tutorial2::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

void Tutorial2::Form_Load()
{
    move(tw::toPixelsX(EsquerdaPrincipal + LarguraPrincipal / 2) - width() / 2,
         tw::toPixelsY(TopoPrincipal + AlturaPrincipal / 2) - height() / 2);

    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    tw::move(*TabStrip1, 50, 20, largura - 200, 350);
    const int topoSeparador = 20;
    tw::move(*Check1, largura - 600 - 2600, topoSeparador + 350, 2600, 300);
    tw::move(*Text1, 150, topoSeparador + 400, largura - 3500, 330);
    const int topoTexto = topoSeparador + 350 + 330;
    tw::move(*RichTextBox1, 150, topoTexto, largura - 400, altura - topoTexto - 600);
    tw::move(*MSFG, 150, 900, largura - 500, altura - 900 - 600);
    tw::move(*Check2, 150, altura - 550, 3000, 300);
    tw::move(*Picture1, largura - 600 - 4000, topoTexto, 4000, 4000);
    tw::move(*PanelComoFazer, 150, topoSeparador + 400, largura - 400, altura - (topoSeparador + 400) - 250);

    const QWidget *janela = FormTutorial.data();
    if (!janela) {
        Text1->setText(Linguagens2::Traduz(16783));
        MSFG->setVisible(true);
        RichTextBox1->setVisible(false);
        Check1->setVisible(false);
        Instrucoes::CarregaInstrucoes(QStringLiteral("tbToolBar"), *MSFG, *Label1);
        m_chaveLido = QStringLiteral("lido-tbToolBar");
    } else {
        const QString nome = janela->objectName();
        if (nome == QLatin1String("frmArtgActvRec"))
            Text1->setText(Linguagens2::Traduz(16784));
        else if (nome == QLatin1String("frmActvRec"))
            Text1->setText(Linguagens2::Traduz(16785));
        else if (nome == QLatin1String("frmMapaCompEmpresas"))
            Text1->setText(Linguagens2::Traduz(4141));
        else
            Text1->setText(janela->windowTitle());
        CarregaAjuda(nome);
        m_chaveLido = QStringLiteral("lido-") + nome;
    }
    Check2->setChecked(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), m_chaveLido,
                                            QStringLiteral("0"))
                           .toInt()
                       != 0);

    // Trailing rows without text go; row 0 stays.
    for (int r = MSFG->Rows() - 1; r >= 1; --r) {
        if (!MSFG->TextMatrix(r, 0).isEmpty() || !MSFG->TextMatrix(r, 1).isEmpty())
            break;
        MSFG->RemoveItem(r);
    }
}

void Tutorial2::CarregaAjuda(const QString &nomeJanela)
{
    const QString nome = DocumentosAjuda::NomeAjuda(nomeJanela, ModoObras);
    const QTextDocument &documento = DocumentosAjuda::Ajuda(int(IdiomaActual));
    RichTextBox1->clear();
    if (const auto seccao = DocumentosAjuda::Seccao(documento, nome)) {
        QTextCursor cursor(RichTextBox1->document());
        cursor.insertFragment(ajudaTrecho(documento, seccao->inicio, seccao->fim));
        RichTextBox1->moveCursor(QTextCursor::Start);
    } else {
        RichTextBox1->setPlainText(Linguagens2::Traduz(kAjudaIndisponivel));
    }
    const QPixmap menu = ajudaMenuContexto(nome);
    Picture1->setPixmap(menu);
    Picture1->resize(menu.size());
    Picture1->setVisible(!menu.isNull() && Check1->isChecked());
    Check1->setVisible(!menu.isNull());
    PanelComoFazer->setVisible(false);
}

void Tutorial2::ConstroiSeccoes()
{
    ++Construcoes;
    setUpdatesEnabled(false);
    const QTextDocument &guia = DocumentosAjuda::ComoFazer();
    const int largura = PanelComoFazer->width();
    int topo = 5;
    for (const DocumentosAjuda::EntradaGuia &entrada : DocumentosAjuda::Entradas(guia)) {
        EntradaComoFazer e;
        e.seta = new QLabel(PanelComoFazer);
        e.seta->setPixmap(ajudaSeta());
        e.seta->setCursor(Qt::PointingHandCursor);
        e.seta->setGeometry(4, topo + 2, 18, 18);
        e.seta->installEventFilter(this);
        e.titulo = ajudaCaixa(PanelComoFazer);
        e.titulo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QTextCursor(e.titulo->document()).insertFragment(ajudaTrecho(guia, entrada.titulo.inicio, entrada.titulo.fim));
        e.titulo->setGeometry(26, topo, std::max(40, largura - 26 - 20), 24);
        e.titulo->viewport()->installEventFilter(this);
        e.texto = ajudaCaixa(PanelComoFazer);
        e.texto->setVisible(false);
        if (entrada.capitulo) {
            e.marca = QStringLiteral("CAPITULO");
            e.seta->setVisible(false);
            QFont letra = e.titulo->font();
            letra.setBold(true);
            e.titulo->setFont(letra);
        } else {
            e.titulo->viewport()->setCursor(Qt::PointingHandCursor);
            QTextCursor cursor(e.texto->document());
            cursor.insertFragment(ajudaTrecho(guia, entrada.titulo.inicio, entrada.titulo.fim));
            cursor.insertBlock();
            cursor.insertFragment(ajudaTrecho(guia, entrada.texto.inicio, entrada.texto.fim));
            e.texto->moveCursor(QTextCursor::Start);
        }
        e.texto->setGeometry(26, 24, std::max(40, largura - 26 - 20), std::max(40, PanelComoFazer->height() - 24 - 8));
        topo += 26;
        Entradas.push_back(e);
    }
    ImagemFechar->setGeometry(4, 4, 18, 18);
    ImagemFechar->raise();
    SeccoesConstruidas = true;
    setUpdatesEnabled(true);
}

void Tutorial2::AbreSeccao(int i)
{
    if (i < 0 || i >= int(Entradas.size()) || !Entradas[std::size_t(i)].marca.isEmpty())
        return;
    ImagemFechar->setVisible(true);
    Entradas[std::size_t(i)].texto->setVisible(true);
    Entradas[std::size_t(i)].texto->raise();
    ImagemFechar->raise();
    for (EntradaComoFazer &e : Entradas)
        e.seta->setVisible(false);
}

void Tutorial2::ImagemFechar_Click()
{
    ImagemFechar->setVisible(false);
    for (EntradaComoFazer &e : Entradas) {
        e.texto->setVisible(false);
        e.seta->setVisible(e.marca != QLatin1String("CAPITULO"));
    }
}

void Tutorial2::TabStrip1_Click(int separador)
{
    if (separador == 0) {
        PanelComoFazer->setVisible(false);
        return;
    }
    if (separador == 1) {
        if (!SeccoesConstruidas)
            ConstroiSeccoes();
        PanelComoFazer->setVisible(true);
        PanelComoFazer->raise();
    }
}

void Tutorial2::MouseWheel(int, int rotation, int, int)
{
    if (MSFG->Rows() == 0)
        return;
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}

bool Tutorial2::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objecto == ImagemFechar) {
            ImagemFechar_Click();
            return true;
        }
        for (int i = 0; i < int(Entradas.size()); ++i) {
            const EntradaComoFazer &e = Entradas[std::size_t(i)];
            if ((objecto == e.seta || objecto == e.titulo->viewport()) && e.marca.isEmpty()) {
                AbreSeccao(i);
                return true;
            }
        }
    }
    if (objecto == MSFG && evento->type() == QEvent::Wheel) {
        MouseWheel(0, static_cast<QWheelEvent *>(evento)->angleDelta().y(), 0, 0);
        return true;
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void Tutorial2::closeEvent(QCloseEvent *event)
{
    if (!m_chaveLido.isEmpty())
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), m_chaveLido,
                              Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (EntradaComoFazer &e : Entradas) {
        delete e.seta;
        delete e.titulo;
        delete e.texto;
    }
    Entradas.clear();
    SeccoesConstruidas = false;
    ChildWindow::closeEvent(event);
}
