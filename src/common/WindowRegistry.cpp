#include "common/WindowRegistry.h"

#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogPlacement.h"

#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

struct RegistoJanela
{
    QString kind;
    WindowRegistry::Policy policy = WindowRegistry::Policy::Shared;
    WindowRegistry::Factory factory;
    WindowRegistry::Presentation presentation = WindowRegistry::Presentation::Child;
};

struct EstadoRegistoJanelas
{
    QHash<QString, RegistoJanela> registos;
    QList<QPointer<ChildWindow>> instancias; // oldest first
    QHash<const ChildWindow *, WindowRegistry::Opening> aberturas;
    QPointer<QMdiArea> area;
    // The window the last factory made, not shown yet: what its factory opened is its own.
    QPointer<ChildWindow> criada;
    int fabricasEmCurso = 0; // a factory may make another window as it runs
};

EstadoRegistoJanelas &estadoRegistoJanelas()
{
    static EstadoRegistoJanelas estado;
    return estado;
}

void limpaInstanciasFechadas()
{
    auto &instancias = estadoRegistoJanelas().instancias;
    instancias.removeIf([](const QPointer<ChildWindow> &p) { return p.isNull(); });
}

// Closes a window through its own closing logic; false when it refused.
bool fechaInstanciaRegistada(ChildWindow *janela)
{
    QPointer<ChildWindow> guarda(janela);
    QWidget *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
    const bool fechou = moldura ? moldura->close() : janela->close();
    return fechou || guarda.isNull();
}

// The window's members as its opener left them, before it shows: the window's own writable
// properties (QWidget's and ChildWindow's are the frame's business) and the dynamic ones.
WindowRegistry::Opening registoAbertura(const ChildWindow &janela)
{
    WindowRegistry::Opening abertura;
    abertura.formName = janela.objectName();
    const auto guarda = [&abertura](const QByteArray &nome, const QVariant &valor) {
        if (valor.metaType().flags() & QMetaType::PointerToQObject) {
            abertura.attached = abertura.attached || valor.value<QObject *>() != nullptr;
            return;
        }
        abertura.members.append({nome, valor});
    };
    const QMetaObject *meta = janela.metaObject();
    for (int i = ChildWindow::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable() && p.isWritable())
            guarda(p.name(), p.read(&janela));
    }
    for (const QByteArray &nome : janela.dynamicPropertyNames())
        if (!nome.startsWith("_q_"))
            guarda(nome, janela.property(nome.constData()));
    return abertura;
}

// The part of the screen a window of its own may take: without the desktop's panels.
QRect ecraDe(const QWidget &janela)
{
    const QScreen *ecra = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    return ecra ? ecra->availableGeometry() : QRect();
}

// The main window grows, as far as the screen lets it, until its work area holds a frame of
// that size.
void alargaAreaPara(QMdiArea &area, const QSize &moldura)
{
    const QSize falta = moldura - area.viewport()->size();
    QWidget *principal = area.window();
    if ((falta.width() <= 0 && falta.height() <= 0) || !principal || principal == &area || !principal->isVisible())
        return;
    ui::growWithin(*principal, falta.expandedTo(QSize(0, 0)), ecraDe(*principal));
    if (principal->layout())
        principal->layout()->activate();
}

// A frame placed past the work area's edge comes back inside it, as far as its size lets it.
void poeDentroDaArea(const QMdiArea &area, QMdiSubWindow &moldura)
{
    const QSize espaco = area.viewport()->size();
    const QPoint canto(std::clamp(moldura.x(), 0, std::max(0, espaco.width() - moldura.width())),
                       std::clamp(moldura.y(), 0, std::max(0, espaco.height() - moldura.height())));
    if (canto != moldura.pos())
        moldura.move(canto);
}

} // namespace

void WindowRegistry::registerWindow(const QString &formName, const QString &kind, Policy policy,
                                    Factory factory, Presentation presentation)
{
    estadoRegistoJanelas().registos.insert(formName, RegistoJanela{kind, policy, std::move(factory), presentation});
    Q_EMIT notifier()->windowRegistered(formName);
}

bool WindowRegistry::isRegistered(const QString &formName)
{
    return estadoRegistoJanelas().registos.contains(formName);
}

bool WindowRegistry::isModal(const QString &formName)
{
    return estadoRegistoJanelas().registos.value(formName).presentation == Presentation::Modal;
}

QStringList WindowRegistry::registeredForms()
{
    QStringList nomes = estadoRegistoJanelas().registos.keys();
    nomes.sort();
    return nomes;
}

QString WindowRegistry::kind(const QString &formName)
{
    return estadoRegistoJanelas().registos.value(formName).kind;
}

std::optional<WindowRegistry::Policy> WindowRegistry::policy(const QString &formName)
{
    const auto &registos = estadoRegistoJanelas().registos;
    const auto it = registos.constFind(formName);
    if (it == registos.constEnd())
        return std::nullopt;
    return it->policy;
}

ChildWindow *WindowRegistry::create(const QString &formName)
{
    const auto &registos = estadoRegistoJanelas().registos;
    const auto it = registos.constFind(formName);
    if (it == registos.constEnd() || !it->factory)
        return nullptr;
    return create(formName, it->policy);
}

ChildWindow *WindowRegistry::create(const QString &formName, Policy policy)
{
    const auto &registos = estadoRegistoJanelas().registos;
    const auto it = registos.constFind(formName);
    if (it == registos.constEnd() || !it->factory)
        return nullptr;
    RegistoJanela registo = *it;
    registo.policy = policy;

    if (registo.policy != Policy::New) {
        if (ChildWindow *aberta = find(formName)) {
            if (registo.policy == Policy::Shared)
                return aberta;
            if (!fechaInstanciaRegistada(aberta))
                return nullptr;
        }
    }

    // A window's opening begins with its factory (which often opens its files): what was opened
    // read-only before is not this window's to tell.
    auto &estado = estadoRegistoJanelas();
    if (estado.fabricasEmCurso == 0)
        db::takeJournalRefusals();
    struct FabricaEmCurso
    {
        int &emCurso;
        explicit FabricaEmCurso(int &n) : emCurso(n) { ++emCurso; }
        ~FabricaEmCurso() { --emCurso; }
    };
    ChildWindow *janela = nullptr;
    try {
        const FabricaEmCurso emCurso(estado.fabricasEmCurso);
        janela = registo.factory();
    } catch (const std::exception &erro) {
        // A window that could not be made (its rights or its databases unreadable) says why and
        // is not opened: nothing escapes into the menu or the event that asked for it.
        qWarning("%s could not be opened: %s", qPrintable(formName), erro.what());
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Aviso);
        return nullptr;
    }
    if (estado.fabricasEmCurso == 0)
        estado.criada = janela;
    if (!janela)
        return nullptr;
    if (janela->objectName().isEmpty())
        janela->setObjectName(formName);
    if (janela->Tag().isEmpty())
        janela->setTag(registo.kind);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // A window counts as loaded until it accepts to close, not until Qt gets round to deleting it.
    QObject::connect(janela, &ChildWindow::Fechada, janela, [janela] {
        estadoRegistoJanelas().instancias.removeIf([janela](const QPointer<ChildWindow> &p) { return p.data() == janela; });
    });
    limpaInstanciasFechadas();
    estadoRegistoJanelas().instancias.append(janela);
    return janela;
}

void WindowRegistry::show(ChildWindow *window)
{
    if (!window)
        return;
    // What the window's opening opens read-only for another program's journal is told once it
    // has opened: what its factory opened as the registry made it and what it opens as it shows.
    // Whatever was opened before is not this window's (a window made elsewhere, or one brought
    // forward, has no factory's to tell).
    auto &estado = estadoRegistoJanelas();
    if (estado.fabricasEmCurso == 0 && estado.criada != window)
        db::takeJournalRefusals();
    if (estado.criada == window)
        estado.criada = nullptr;
    struct AvisoAoAbrir
    {
        ~AvisoAoAbrir() { MensagemGravacao::AvisaFicheirosSoLeitura(); }
    } aviso;
    auto &aberturas = estadoRegistoJanelas().aberturas;
    if (!aberturas.contains(window)) {
        aberturas.insert(window, registoAbertura(*window));
        QObject::connect(window, &QObject::destroyed, [window] { estadoRegistoJanelas().aberturas.remove(window); });
    }
    QMdiArea *area = estadoRegistoJanelas().area;
    auto *moldura = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // A tool window (an assistant the user reads while working) floats above the work area.
    const bool propria = estadoRegistoJanelas().registos.value(window->objectName()).presentation == Presentation::TopLevel;
    if (area && !moldura && window->windowType() != Qt::Tool && !propria) {
        // The size the window gave itself before it was shown is its drawn size: the
        // frame opens around it, within the work area.
        const QSize desenho = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
        moldura = area->addSubWindow(window);
        moldura->setAttribute(Qt::WA_DeleteOnClose);
        moldura->setObjectName(window->objectName() + QStringLiteral("_moldura"));
        // A window that never gave itself a size (a list laid out from its size alone) takes
        // the whole work area.
        const QSize tamanho = desenho.isValid() && !desenho.isEmpty() ? desenho.grownBy(moldura->contentsMargins())
                                                                      : area->viewport()->size();
        // A frame smaller than its window's smallest size cuts the window at the work area's
        // edge, its buttons out of reach: the main window makes room for it, within the screen.
        alargaAreaPara(*area, moldura->minimumSizeHint().expandedTo(moldura->minimumSize()));
        moldura->resize(tamanho.boundedTo(area->viewport()->size()));
        // The work area shows one maximised window: a window that maximises itself as it opens
        // (many do) puts the one maximised before back in its place, or both would keep the main
        // window's title and put their own after it. A window given back to its place lies
        // within the work area, whatever place it was first given behind a maximised one.
        QObject::connect(moldura, &QMdiSubWindow::windowStateChanged, moldura,
                         [area, moldura](Qt::WindowStates antes, Qt::WindowStates agora) {
                             if (!(antes & Qt::WindowMaximized) && (agora & Qt::WindowMaximized)) {
                                 for (QMdiSubWindow *outra : area->subWindowList())
                                     if (outra != moldura && outra->isMaximized())
                                         outra->showNormal();
                             } else if ((antes & Qt::WindowMaximized) && !(agora & (Qt::WindowMaximized | Qt::WindowMinimized))) {
                                 const QSize espaco = area->viewport()->size();
                                 const QSize tamanho = moldura->size().boundedTo(espaco);
                                 const QPoint canto(std::clamp(moldura->x(), 0, std::max(0, espaco.width() - tamanho.width())),
                                                    std::clamp(moldura->y(), 0, std::max(0, espaco.height() - tamanho.height())));
                                 if (QRect(canto, tamanho) != moldura->geometry())
                                     moldura->setGeometry(QRect(canto, tamanho));
                             }
                         });
        // A window that closes itself ("Sair") takes its frame with it: an empty frame would stay
        // in front, grey, with the closed window's caption in the main window's title.
        QPointer<QMdiSubWindow> frame(moldura);
        QObject::connect(window, &ChildWindow::Fechada, moldura, [frame] {
            if (frame)
                frame->close();
        });
    }
    window->show();
    if (moldura) {
        moldura->show();
        // The work area places a new frame beside the others, which may be past its edge.
        if (area && moldura->parentWidget() && !(moldura->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            poeDentroDaArea(*area, *moldura);
        moldura->raise();
        if (area)
            area->setActiveSubWindow(moldura);
    } else {
        // A window of its own opens centred over the main window, within it.
        if (propria && area && area->window())
            ui::placeDialog(*window, window->pos(), area->window()->frameGeometry(), area->window()->frameGeometry());
        window->raise();
        window->activateWindow();
    }
}

ChildWindow *WindowRegistry::open(const QString &formName)
{
    ChildWindow *janela = create(formName);
    show(janela);
    return janela;
}

std::optional<WindowRegistry::Opening> WindowRegistry::opening(const ChildWindow *window)
{
    const auto &aberturas = estadoRegistoJanelas().aberturas;
    const auto it = aberturas.constFind(window);
    if (it == aberturas.constEnd())
        return std::nullopt;
    return *it;
}

ChildWindow *WindowRegistry::reopen(const Opening &opening)
{
    // The one instance of a shared form, already open again, is only brought forward.
    if (policy(opening.formName) == Policy::Shared) {
        if (ChildWindow *aberta = find(opening.formName)) {
            show(aberta);
            return aberta;
        }
    }
    ChildWindow *janela = create(opening.formName);
    if (!janela)
        return nullptr;
    for (const auto &[nome, valor] : opening.members)
        janela->setProperty(nome.constData(), valor);
    show(janela);
    return janela;
}

ChildWindow *WindowRegistry::find(const QString &formName)
{
    const QList<ChildWindow *> abertas = loaded(formName);
    return abertas.isEmpty() ? nullptr : abertas.last();
}

ChildWindow *WindowRegistry::find(const QString &formName, const char *property, const QVariant &value)
{
    for (ChildWindow *janela : loaded(formName)) {
        const QVariant v = janela->property(property);
        if (v.isValid() && v == value)
            return janela;
    }
    return nullptr;
}

QList<ChildWindow *> WindowRegistry::loaded(const QString &formName)
{
    limpaInstanciasFechadas();
    QList<ChildWindow *> resultado;
    for (const QPointer<ChildWindow> &p : std::as_const(estadoRegistoJanelas().instancias)) {
        if (formName.isEmpty() || p->objectName() == formName)
            resultado.append(p.data());
    }
    return resultado;
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    estadoRegistoJanelas().area = area;
}

QMdiArea *WindowRegistry::mdiArea()
{
    return estadoRegistoJanelas().area;
}

WindowRegistryNotifier *WindowRegistry::notifier()
{
    static WindowRegistryNotifier avisador;
    return &avisador;
}

void WindowRegistry::clear()
{
    estadoRegistoJanelas().registos.clear();
}
