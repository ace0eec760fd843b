#include "app/startup/Module1.h"

#include "app/main/Icones.h"
#include "app/main/frmMain.h"
#include "app/startup/FicheirosPrograma.h"
#include "app/startup/OpcoesLinhaComandos.h"
#include "app/startup/VerificacaoInstalacao.h"
#include "app/startup/frmSplash.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "firm/BaseConfiguracao.h"
#include "firm/DefinicoesPrograma.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/MoedaPrograma.h"
#include "platform/db/Database.h"
#include "platform/shell/EndRequest.h"
#include "platform/xbase/Table.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <exception>
#include <optional>

namespace Module1 {

namespace {

// The databases the program holds open for the whole run, closed as it ends.
void module1FechaBases()
{
    for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos}) {
        try {
            if (base->isOpen())
                base->close();
        } catch (const std::exception &erro) {
            qWarning() << "Closing a database at the end failed:" << erro.what();
        }
        *base = db::Database();
    }
    FuncoesPublicas::FechaConfiguracao();
}

// While it is on, every question the start-up asks is closed as the user's Esc closes it, the
// one open as it is turned on too: the system asked the program to end while it was starting,
// and a question nobody answers would keep it from ever reaching its end.
class module1FechaPerguntas final : public QObject
{
public:
    module1FechaPerguntas() = default;
    ~module1FechaPerguntas() override { desliga(); }
    module1FechaPerguntas(const module1FechaPerguntas &) = delete;
    module1FechaPerguntas &operator=(const module1FechaPerguntas &) = delete;

    void liga()
    {
        if (m_ligado)
            return;
        m_ligado = true;
        QCoreApplication::instance()->installEventFilter(this);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal())
                fecha(w);
    }
    void desliga()
    {
        if (!m_ligado)
            return;
        m_ligado = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && alvo->isWidgetType()) {
            auto *w = static_cast<QWidget *>(alvo);
            if (w->isWindow() && w->isModal())
                fecha(w);
        }
        return false;
    }

private:
    // Once its modal loop runs: a dialog is cancelled, any other window closed.
    static void fecha(QWidget *janela)
    {
        QMetaObject::invokeMethod(
            janela,
            [janela] {
                if (auto *dialogo = qobject_cast<QDialog *>(janela))
                    dialogo->reject();
                else
                    janela->close();
            },
            Qt::QueuedConnection);
    }

    bool m_ligado = false;
};

// The pictures the style would read from files as every toolbar and work-area window is made or
// first painted: the program draws its own.
std::optional<QIcon> module1IconeProprio(QStyle::StandardPixmap qual, const QStyleOption *opcao)
{
    const Qt::LayoutDirection direccao = opcao ? opcao->direction : QGuiApplication::layoutDirection();
    switch (qual) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        return Icones::BarraMais(Qt::Horizontal, direccao);
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return Icones::BarraMais(Qt::Vertical, direccao);
    case QStyle::SP_TitleBarMinButton:
        return Icones::BotaoMinimizar();
    case QStyle::SP_TitleBarMaxButton:
        return Icones::BotaoMaximizar();
    case QStyle::SP_TitleBarNormalButton:
        return Icones::BotaoRestaurar();
    case QStyle::SP_TitleBarCloseButton:
        return Icones::BotaoFechar();
    default:
        return std::nullopt;
    }
}

// The program's style: the platform's, with the pictures above. The first picture a process
// reads from a file loads every image plugin it has, which no window the start shows needs.
class module1Estilo final : public QProxyStyle
{
public:
    explicit module1Estilo(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap qual, const QStyleOption *opcao, const QWidget *widget) const override
    {
        if (std::optional<QIcon> proprio = module1IconeProprio(qual, opcao))
            return *std::move(proprio);
        return QProxyStyle::standardIcon(qual, opcao, widget);
    }
};

} // namespace

// The platform's style as chosen (its name, a command line's -style among them) under the
// program's.
void InstalaEstilo()
{
    if (dynamic_cast<module1Estilo *>(QApplication::style()))
        return;
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new module1Estilo(base));
}

namespace {

// The argument with which the works panel asks the new copy to place its window.
const QString module1Marcador = QStringLiteral("MMMM");

// The process's own arguments, the marker, the example's server, the installed program's check and
// every option the program does not know left out: the command-line modes and the budget path
// never see them. The options it does not know go to desconhecidas, for the start to say.
QStringList module1SemMarcador(const QStringList &argumentos, QStringList *desconhecidas = nullptr)
{
    QStringList restantes = argumentos;
    restantes.removeAll(module1Marcador);
    for (const QString &opcao : {OpcoesLinhaComandos::ServidorExemplo, OpcoesLinhaComandos::VerificarInstalacao}) {
        const qsizetype indice = restantes.indexOf(opcao);
        if (indice >= 0)
            restantes.remove(indice, std::min<qsizetype>(2, restantes.size() - indice));
    }
    for (qsizetype i = restantes.size() - 1; i >= 0; --i) {
        if (!OpcoesLinhaComandos::Desconhecida(restantes.at(i)))
            continue;
        if (desconhecidas)
            desconhecidas->prepend(restantes.at(i));
        restantes.remove(i);
    }
    return restantes;
}

bool &module1MarcadorPresente()
{
    static bool presente = QCoreApplication::arguments().mid(1).contains(module1Marcador);
    return presente;
}

QString &module1LinhaComando()
{
    static QString linha = ComporLinhaComando(module1SemMarcador(QCoreApplication::arguments().mid(1)));
    return linha;
}

QStringList &module1Desconhecidas()
{
    static QStringList desconhecidas = [] {
        QStringList d;
        module1SemMarcador(QCoreApplication::arguments().mid(1), &d);
        return d;
    }();
    return desconhecidas;
}

QStringList &module1Argumentos()
{
    static QStringList argumentos = module1SemMarcador(QCoreApplication::arguments().mid(1));
    return argumentos;
}

} // namespace

void ConstantesProcesso()
{
    MoedaPrograma::DefineCambios();
    CorFundoBaseDados = RGB(235, 245, 248);
    CorGrelhaBaseDados = RGB(200, 200, 200);
    CorFundoReorcamento = RGB(230, 240, 254);
    CorGrelhaReorcamento = RGB(250, 250, 250);
    CorFundoTrabalhosMais = RGB(235, 250, 240);
    CorGrelhaTrabalhosMais = RGB(210, 210, 210);
    // The outside program's tables read in the set code page when their mark names another.
    xbase::setCodePageMarkNotice([](const QString &tabela, int marca) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(7701)
                                           .arg(tabela, QStringLiteral("0x") + QString::number(marca, 16).toUpper().rightJustified(2, QLatin1Char('0'))),
                                       MsgBoxCentrada::Informacao);
    });
    // A sender that finds no password kept asks for it in the hidden-text prompt.
    BaseConfiguracao::DefinePedidoPalavraPasse(
        [](const QString &prompt, const QString &titulo) { return AutorizacoesSegredo::PedeSegredo(prompt, titulo); });
}

QString ComporLinhaComando(const QStringList &argumentos)
{
    QStringList partes;
    for (const QString &argumento : argumentos) {
        const bool nomeiaFicheiro = argumento.contains(QLatin1Char('/')) || argumento.contains(QLatin1Char('\\'))
                                    || argumento.contains(QLatin1Char('.'));
        partes.append(nomeiaFicheiro ? QLatin1Char('"') + argumento + QLatin1Char('"') : argumento);
    }
    return partes.join(QLatin1Char(' '));
}

QString LinhaComando()
{
    return module1LinhaComando();
}

void setLinhaComando(const QString &linha)
{
    module1MarcadorPresente() = false;
    module1Desconhecidas().clear();
    module1LinhaComando() = linha;
    QString argumento = linha;
    if (argumento.size() >= 2 && argumento.startsWith(QLatin1Char('"')) && argumento.endsWith(QLatin1Char('"')))
        argumento = argumento.mid(1, argumento.size() - 2);
    module1Argumentos() = argumento.isEmpty() ? QStringList() : QStringList{argumento};
}

QStringList Argumentos()
{
    return module1Argumentos();
}

QStringList OpcoesDesconhecidas()
{
    return module1Desconhecidas();
}

void setArgumentos(const QStringList &argumentos)
{
    module1MarcadorPresente() = argumentos.contains(module1Marcador);
    module1Desconhecidas().clear();
    module1Argumentos() = module1SemMarcador(argumentos, &module1Desconhecidas());
    module1LinhaComando() = ComporLinhaComando(module1Argumentos());
}

bool MarcadorMoverJanela()
{
    return module1MarcadorPresente();
}

QString MarcadorMoverJanelaArgumento()
{
    return module1Marcador;
}

bool EModuloSGQ(const QString &linhaComando)
{
    static const QStringList palavras = {
        QStringLiteral("SGQPropostas"),         QStringLiteral("SGQObras"),
        QStringLiteral("SGQObrasControle"),     QStringLiteral("SGQListaFornecedores"),
        QStringLiteral("SGQGestaoReclamacoes"), QStringLiteral("SGQTarefas"),
        QStringLiteral("SGQAcoes"),             QStringLiteral("SGQAcoesMelhoria"),
        QStringLiteral("BSC"),
    };
    return palavras.contains(linhaComando, Qt::CaseSensitive);
}

void InstalaPedidoPalavraPasseServidor()
{
    db::setServerPasswordPrompt([](const db::ServerAddress &servidor) {
        const QString onde = Linguagens2::NomeServidor(servidor);
        return AutorizacoesSegredo::PedeSegredo(Linguagens2::Traduz(16208).arg(servidor.user, onde));
    });
}

int Main()
{
    InstalaEstilo();
    ConstantesProcesso();
    InstalaPedidoPalavraPasseServidor();
    const QStringList argumentos = QCoreApplication::arguments();
    const qsizetype servidor = argumentos.indexOf(OpcoesLinhaComandos::ServidorExemplo);
    if (servidor >= 0 && servidor + 1 < argumentos.size())
        FicheirosPrograma::DefineServidorExemplo(argumentos[servidor + 1]);
    ModuloSGQ = EModuloSGQ(LinhaComando());
    // The installed program's own check, run by the package's tests: it ends when it is done.
    if (const qsizetype verificacao = argumentos.indexOf(OpcoesLinhaComandos::VerificarInstalacao);
        verificacao >= 0 && verificacao + 1 < argumentos.size()) {
        const auto fecha = qScopeGuard(module1FechaBases);
        return VerificacaoInstalacao::Executa(argumentos[verificacao + 1]);
    }

    // Declared before the main window, so that it runs once every window is gone: whichever way
    // the program ends, no database outlives the layer that reads it.
    const auto fechaBases = qScopeGuard(module1FechaBases);
    // The logins go on while the main window is built.
    frmMain::ComecaLoginsArranque();
    frmMain principal;
    // The system asking the program to end closes it as the close box does; one asking while the
    // start-up runs is answered once the start-up is done.
    bool aArrancar = true;
    bool fimPedido = false;
    module1FechaPerguntas fechaPerguntas;
    shell::onEndRequest(principal, [&principal, &aArrancar, &fimPedido, &fechaPerguntas] {
        if (aArrancar) {
            fimPedido = true;
            fechaPerguntas.liga();
        } else {
            principal.close();
        }
    });
    ui::setDialogParent(&principal);
    principal.MDIForm_Load();
    // A command-line mode that ends the program does so before anything is shown or saved.
    if (principal.TerminarPrograma) {
        ui::setDialogParent(nullptr);
        return 0;
    }
    principal.MostraArranque();

    if (DefinicoesPrograma::LeBooleano(QStringLiteral("moverjanela"), false))
        DefinicoesPrograma::GravaTexto(QStringLiteral("moverjanela"), QStringLiteral("False"));
    QCoreApplication::processEvents();

    aArrancar = false;
    // The close asks what a close asks (changes to keep), answered by the user.
    fechaPerguntas.desliga();
    if (fimPedido)
        QMetaObject::invokeMethod(&principal, &QWidget::close, Qt::QueuedConnection);
    const int resultado = QApplication::exec();
    ui::setDialogParent(nullptr);
    return resultado;
}

} // namespace Module1
