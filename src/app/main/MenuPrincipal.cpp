#include "app/main/MenuPrincipal.h"

#include "app/main/GuardasComandos.h"
#include "app/main/ModeloMenus.h"
#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"

#include <QAction>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSet>
#include <QStyleOptionMenuItem>
#include <QToolBar>

#include <exception>

namespace {

QString menuPrincipalChave(const QString &nome)
{
    return nome.toLower();
}

// A translated caption is plain text: an ampersand in it is shown, not taken as a mnemonic.
QString menuPrincipalLegendaSimples(const QString &texto)
{
    QString resultado = texto;
    resultado.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return resultado;
}

// A translated caption with the Alt accelerator its built caption gives: the letter after the
// built caption's "&", found in the translation (first at a word's start, then anywhere), or the
// translation's first letter when it has no such letter.
QString menuPrincipalLegendaComAcelerador(const QString &texto, const QString &legendaModelo)
{
    QString resultado = menuPrincipalLegendaSimples(texto);
    const qsizetype marca = legendaModelo.indexOf(QLatin1Char('&'));
    if (marca < 0 || marca + 1 >= legendaModelo.size() || legendaModelo.at(marca + 1) == QLatin1Char('&'))
        return resultado;
    const QChar letra = legendaModelo.at(marca + 1).toLower();
    qsizetype posicao = -1;
    for (qsizetype i = 0; i < resultado.size() && posicao < 0; ++i)
        if (resultado.at(i).toLower() == letra && (i == 0 || !resultado.at(i - 1).isLetterOrNumber()))
            posicao = i;
    for (qsizetype i = 0; i < resultado.size() && posicao < 0; ++i)
        if (resultado.at(i).toLower() == letra && (i == 0 || resultado.at(i - 1) != QLatin1Char('&')))
            posicao = i;
    for (qsizetype i = 0; i < resultado.size() && posicao < 0; ++i)
        if (resultado.at(i).isLetter() && (i == 0 || resultado.at(i - 1) != QLatin1Char('&')))
            posicao = i;
    if (posicao >= 0)
        resultado.insert(posicao, QLatin1Char('&'));
    return resultado;
}

// Where a caption's mnemonic mark stands (the "&" before its letter); -1 for none.
qsizetype menuPrincipalMarca(const QString &texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) != QLatin1Char('&'))
            return i;
        ++i; // a doubled ampersand is the character itself
    }
    return -1;
}

// The items of one menu (or of the bar), each with a letter of its own for Alt: an item whose
// letter an earlier sibling holds takes the first free letter of its caption, a word's first
// letter before any other, and none when every letter is taken.
void menuPrincipalMarcasUnicas(const QList<QAction *> &accoes)
{
    QSet<QChar> usadas;
    for (QAction *a : accoes) {
        if (a->isSeparator())
            continue;
        QString texto = a->text();
        const qsizetype marca = menuPrincipalMarca(texto);
        if (marca < 0)
            continue;
        const QChar letra = texto.at(marca + 1).toCaseFolded();
        if (!usadas.contains(letra) && letra.isLetterOrNumber()) {
            usadas.insert(letra);
            continue;
        }
        texto.remove(marca, 1);
        qsizetype escolhida = -1;
        for (const bool inicio : {true, false})
            for (qsizetype i = 0; i < texto.size() && escolhida < 0; ++i) {
                const bool escapado = texto.at(i) == QLatin1Char('&') || (i > 0 && texto.at(i - 1) == QLatin1Char('&'));
                if (!texto.at(i).isLetterOrNumber() || escapado || usadas.contains(texto.at(i).toCaseFolded()))
                    continue;
                if (!inicio || i == 0 || !texto.at(i - 1).isLetterOrNumber())
                    escolhida = i;
            }
        if (escolhida >= 0) {
            usadas.insert(texto.at(escolhida).toCaseFolded());
            texto.insert(escolhida, QLatin1Char('&'));
        }
        a->setText(texto);
    }
}

// The margin round each item's title on the bar.
constexpr int menuPrincipalMargemItem = 3;

// The bar answers Alt as a keyboard user expects whatever the platform's style: Alt alone makes
// its first item current, shown so, and the arrows, Enter and the letters go on from there. Its
// items sit side by side with a narrow margin of their own and no gap, so that every menu has
// room on the bar of a small screen. The bar's own style says so rather than a style sheet: a
// sheet on the bar would be the style of every menu under it too, and the start builds them all.
class MenuPrincipalEstiloBarra final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *widget) const override
    {
        switch (metrica) {
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuBarPanelWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metrica, opcao, widget);
        }
    }
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho, const QWidget *widget) const override
    {
        if (tipo == CT_MenuBarItem)
            return tamanho + QSize(2 * menuPrincipalMargemItem, 2 * menuPrincipalMargemItem);
        return QProxyStyle::sizeFromContents(tipo, opcao, tamanho, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *opcao, const QWidget *widget, QStyleHintReturn *devolve) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, opcao, widget, devolve);
    }
    // The current item shows as such while the bar has the keyboard, before its menu opens: some
    // styles mark an item only once its menu is down.
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor, const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opcao);
        if (elemento != CE_MenuBarItem || !item) {
            QProxyStyle::drawControl(elemento, opcao, pintor, widget);
            return;
        }
        // The item is drawn inside its margin.
        QStyleOptionMenuItem actual(*item);
        actual.rect = item->rect.adjusted(menuPrincipalMargemItem, menuPrincipalMargemItem, -menuPrincipalMargemItem,
                                          -menuPrincipalMargemItem);
        // The bar holds its window's keyboard while it is walked by keys (a mouse only hovers);
        // it holds it whether or not the window manager has made that window the active one.
        if ((item->state & State_Selected) && !(item->state & State_Sunken) && widget && widget->window()->focusWidget() == widget)
            actual.state |= State_Sunken;
        QProxyStyle::drawControl(elemento, &actual, pintor, widget);
    }
};

void menuPrincipalExecutaSeguro(const QString &nome, const std::function<void()> &comando)
{
    try {
        comando();
    } catch (const std::exception &erro) {
        qWarning() << "Command" << nome << "failed:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro));
    } catch (...) {
        qWarning() << "Command" << nome << "failed";
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou);
    }
}


} // namespace

MenuPrincipal::MenuPrincipal(QMenuBar &barraMenus, QToolBar &barraFerramentas, QObject *parent)
    : QObject(parent)
{
    m_barraMenus = &barraMenus;
    m_barraObjecto = &barraMenus;
    auto *estilo = new MenuPrincipalEstiloBarra;
    estilo->setParent(&barraMenus);
    barraMenus.setStyle(estilo);
    barraMenus.installEventFilter(this);
    constroiMenus(barraMenus);
    MarcasUnicas();
    constroiBarra(barraFerramentas);
    connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, this,
            &MenuPrincipal::ActualizaDisponibilidade);
    ActualizaDisponibilidade();
}

void MenuPrincipal::constroiMenus(QMenuBar &barraMenus)
{
    using namespace ModeloMenus;
    for (const ItemMenu &item : ItensMenu()) {
        const QString nome = QString::fromUtf8(item.nome ? item.nome : "");
        // A caption of the text table is built in Portuguese, with its row's Alt letter, until the
        // language in force is applied (TraduzLegendas); the model keeps that letter for every language.
        const QString modelo = item.texto != 0 ? (item.marca ? QStringLiteral("&") + QLatin1Char(item.marca) : QString())
                                               : QString::fromUtf8(item.legenda ? item.legenda : "");
        const QString legenda = item.texto != 0
                                    ? menuPrincipalLegendaComAcelerador(Linguagens2::TextoPortugues(item.texto), modelo)
                                    : modelo;
        QMenu *pai = item.pai ? m_menus.value(menuPrincipalChave(QString::fromUtf8(item.pai))) : nullptr;
        if (item.pai && !pai) {
            qWarning() << "Menu item" << nome << "hangs in an unknown menu" << item.pai;
            continue;
        }

        QAction *accao = nullptr;
        QMenu *submenu = nullptr;
        if (item.opcoes & Separador) {
            accao = pai ? pai->addSeparator() : barraMenus.addSeparator();
        } else if (item.opcoes & Submenu) {
            submenu = pai ? pai->addMenu(legenda) : barraMenus.addMenu(legenda);
            submenu->setToolTipsVisible(true);
            submenu->setObjectName(nome);
            accao = submenu->menuAction();
        } else {
            accao = pai ? pai->addAction(legenda) : barraMenus.addAction(legenda);
            if (item.atalho)
                accao->setShortcut(QKeySequence(QString::fromLatin1(item.atalho)));
            accao->setCheckable(item.opcoes & Marcavel);
            connect(accao, &QAction::triggered, this, [this, nome] { dispara(nome); });
        }
        Item &estado = m_itens[accao];
        estado.separador = item.opcoes & Separador;
        estado.submenu = !estado.separador && (item.opcoes & Submenu);
        estado.texto = item.texto;
        estado.legendaModelo = modelo;
        estado.janela = QString::fromLatin1(item.janela ? item.janela : "");
        if (item.opcoes & Oculto)
            accao->setVisible(false);
        if (item.nome)
            registaAccao(nome, accao, submenu);
        if (submenu && nome.compare(QStringLiteral("mnureorcamentacao"), Qt::CaseInsensitive) == 0)
            m_menuReorcamentacao = submenu;
    }
}

void MenuPrincipal::constroiBarra(QToolBar &barraFerramentas)
{
    using namespace ModeloMenus;
    for (const BotaoBarra &entrada : BotoesBarra()) {
        QAction *botao = nullptr;
        if (entrada.opcoes & Separador) {
            botao = barraFerramentas.addSeparator();
            m_itens[botao].separador = true;
        } else {
            const QString chave = QString::fromLatin1(entrada.chave);
            botao = barraFerramentas.addAction(QString::fromUtf8(entrada.dica));
            botao->setObjectName(chave);
            botao->setCheckable(entrada.opcoes & DoisEstados);
            Item &estado = m_itens[botao];
            estado.dica = QString::fromUtf8(entrada.dica);
            estado.textoDica = entrada.textoDica;
            estado.sufixoDica = QString::fromUtf8(entrada.sufixoDica ? entrada.sufixoDica : "");
            estado.comando = QString::fromLatin1(entrada.comando ? entrada.comando : "");
            connect(botao, &QAction::triggered, this, [this, chave] { executaBotao(chave); });
            if (!m_botoesPorChave.contains(chave))
                m_botoesPorChave.insert(chave, botao);
        }
        if (entrada.opcoes & Oculto)
            botao->setVisible(false);
        m_botoes.append(botao);
    }
}

MenuPrincipal::Item *MenuPrincipal::item(const QAction *accao)
{
    const auto i = m_itens.find(accao);
    return i != m_itens.end() ? &*i : nullptr;
}

const MenuPrincipal::Item *MenuPrincipal::item(const QAction *accao) const
{
    const auto i = m_itens.constFind(accao);
    return i != m_itens.constEnd() ? &*i : nullptr;
}

void MenuPrincipal::registaAccao(const QString &nome, QAction *accao, QMenu *submenu)
{
    accao->setObjectName(nome);
    m_itens[accao].chave = menuPrincipalChave(nome);
    m_accoes.insert(menuPrincipalChave(nome), accao);
    if (submenu)
        m_menus.insert(menuPrincipalChave(nome), submenu);
    m_ordem.append(nome);
}

QAction *MenuPrincipal::accao(const QString &nome) const
{
    return m_accoes.value(menuPrincipalChave(nome));
}

QMenu *MenuPrincipal::menu(const QString &nome) const
{
    return m_menus.value(menuPrincipalChave(nome));
}

QStringList MenuPrincipal::nomes() const
{
    return m_ordem;
}

int MenuPrincipal::numeroTexto(const QString &nome) const
{
    const Item *i = item(accao(nome));
    return i ? i->texto : 0;
}

QAction *MenuPrincipal::botao(const QString &chave) const
{
    return m_botoesPorChave.value(chave);
}

QAction *MenuPrincipal::botaoNaPosicao(int posicao) const
{
    return posicao >= 1 && posicao <= m_botoes.size() ? m_botoes.at(posicao - 1) : nullptr;
}

int MenuPrincipal::numeroBotoes() const
{
    return int(m_botoes.size());
}

QString MenuPrincipal::chaveNaPosicao(int posicao) const
{
    const QAction *b = botaoNaPosicao(posicao);
    return b ? b->objectName() : QString();
}

void MenuPrincipal::ligaComando(const QString &nome, std::function<void()> comando)
{
    m_comandos.insert(menuPrincipalChave(nome), std::move(comando));
    if (QAction *a = accao(nome))
        aplicaEstado(a);
    for (QAction *b : std::as_const(m_botoes))
        if (item(b)->comando.compare(nome, Qt::CaseInsensitive) == 0)
            aplicaEstadoBotao(b);
}

void MenuPrincipal::ligaComandoJanela(const QString &nome, const QString &janela, std::function<void()> comando)
{
    m_janelasComandos.insert(menuPrincipalChave(nome), janela);
    ligaComando(nome, std::move(comando));
}

void MenuPrincipal::ligaBotao(const QString &chave, std::function<void()> comando)
{
    m_comandosBotoes.insert(chave, std::move(comando));
    if (QAction *b = botao(chave))
        aplicaEstadoBotao(b);
}

void MenuPrincipal::dispara(const QString &nome)
{
    executa(nome);
}

bool MenuPrincipal::temComando(const QString &nome) const
{
    return m_comandos.contains(menuPrincipalChave(nome));
}

bool MenuPrincipal::executa(const QString &nome)
{
    const auto comando = m_comandos.constFind(menuPrincipalChave(nome));
    if (comando != m_comandos.constEnd()) {
        if (!comandoPermitido(menuPrincipalChave(nome)))
            return false;
        const std::function<void()> f = *comando; // the command may replace itself
        menuPrincipalExecutaSeguro(nome, f);
        return true;
    }
    const Item *i = item(accao(nome));
    const QString janela = i ? i->janela : QString();
    if (janela.isEmpty() || !WindowRegistry::isRegistered(janela))
        return false;
    // A row that only names its window passes its guard as a row with a handler does.
    if (!GuardasComandos::Permite(nome)) {
        qInfo() << "Command" << nome << "refused: its document or right is missing";
        return false;
    }
    menuPrincipalExecutaSeguro(nome, [janela] { WindowRegistry::open(janela); });
    return true;
}

bool MenuPrincipal::executaBotao(const QString &chave)
{
    const auto proprio = m_comandosBotoes.constFind(chave);
    if (proprio != m_comandosBotoes.constEnd()) {
        if (!botaoDisponivel(chave))
            return false;
        const std::function<void()> f = *proprio;
        menuPrincipalExecutaSeguro(chave, f);
        return true;
    }
    const Item *b = item(botao(chave));
    const QString comando = b ? b->comando : QString();
    return !comando.isEmpty() && executa(comando);
}

bool MenuPrincipal::disponivel(const QString &nome) const
{
    return disponivelPor(nome, true);
}

// Whether the command can run: built in this version (its window, its condition, what it depends
// on) and, when asked, with the operation it needs in the window in front.
bool MenuPrincipal::disponivelPor(const QString &nome, bool comOperacao) const
{
    const Item *i = item(accao(nome));
    return i && disponivelItem(*i, comOperacao);
}

bool MenuPrincipal::disponivelItem(const Item &i, bool comOperacao) const
{
    if (i.separador || i.submenu)
        return true;
    if (m_comandos.contains(i.chave))
        return comandoPermitido(i.chave, comOperacao);
    return !i.janela.isEmpty() && WindowRegistry::isRegistered(i.janela);
}

bool MenuPrincipal::comandoPermitido(const QString &chave, bool comOperacao) const
{
    const QString precisa = m_janelasComandos.value(chave);
    if (!precisa.isEmpty() && !WindowRegistry::isRegistered(precisa))
        return false;
    const auto operacao = m_operacoes.constFind(chave);
    if (comOperacao && operacao != m_operacoes.constEnd() && !TemOperacao(m_janelaActiva, operacao->constData()))
        return false;
    const auto condicao = m_condicoes.constFind(chave);
    if (condicao != m_condicoes.constEnd() && !(*condicao)(m_janelaActiva))
        return false;
    const auto outro = m_dependencias.constFind(chave);
    return outro == m_dependencias.constEnd() || disponivelPor(*outro, comOperacao);
}

bool MenuPrincipal::botaoDisponivel(const QString &chave) const
{
    const Item *b = item(botao(chave));
    if (!b)
        return false;
    if (m_comandosBotoes.contains(chave)) {
        const auto operacao = m_operacoesBotoes.constFind(chave);
        return operacao == m_operacoesBotoes.constEnd() || TemOperacao(m_janelaActiva, operacao->constData());
    }
    return !b->comando.isEmpty() && disponivel(b->comando);
}

void MenuPrincipal::exigeOperacao(const QString &nome, const char *operacao)
{
    m_operacoes.insert(menuPrincipalChave(nome), QByteArray(operacao));
    ActualizaDisponibilidade();
}

void MenuPrincipal::exigeOperacaoBotao(const QString &chave, const char *operacao)
{
    m_operacoesBotoes.insert(chave, QByteArray(operacao));
    ActualizaDisponibilidade();
}

void MenuPrincipal::exigeCondicao(const QString &nome, std::function<bool(QObject *)> condicao)
{
    m_condicoes.insert(menuPrincipalChave(nome), std::move(condicao));
    ActualizaDisponibilidade();
}

void MenuPrincipal::exigeComando(const QString &nome, const QString &outro)
{
    m_dependencias.insert(menuPrincipalChave(nome), outro);
    ActualizaDisponibilidade();
}

void MenuPrincipal::DefineJanelaActiva(QObject *janela)
{
    m_janelaActiva = janela;
    ActualizaDisponibilidade();
}

void MenuPrincipal::aplicaEstado(QAction *a)
{
    if (m_lotes > 0) {
        m_estadoPendente = true;
        return;
    }
    // Only registered items come here: the action its name finds is this one.
    const Item &i = *item(a);
    if (i.separador)
        return;
    const bool existe = disponivelItem(i, true);
    a->setEnabled(i.ativo && existe);
    a->setToolTip(existe ? QString() : aviso(disponivelItem(i, false)));
}

QString MenuPrincipal::aviso(bool construido) const
{
    if (m_avisos)
        return construido ? m_avisos->naoSeAplica : m_avisos->naoDisponivel;
    return Linguagens2::Traduz(construido ? TextoNaoSeAplica : Linguagens2::TextoNaoDisponivel);
}

void MenuPrincipal::aplicaEstadoBotao(QAction *b)
{
    if (m_lotes > 0) {
        m_estadoPendente = true;
        return;
    }
    const Item &i = *item(b);
    if (i.separador)
        return;
    const QString chave = b->objectName();
    const bool existe = botaoDisponivel(chave);
    b->setEnabled(i.ativo && existe);
    QString dica = i.dica;
    if (!existe) {
        // A command this version has says that the window in front has nothing for it; only
        // one never built is "not available in this version".
        const QString &comando = i.comando;
        const bool construido = m_comandosBotoes.contains(chave) || (!comando.isEmpty() && disponivelPor(comando, false));
        const QString textoAviso = aviso(construido);
        // The notice on a line of its own after the caption's colon: read as one line (a screen
        // reader, a tip that wraps) it still parts from the caption.
        dica = dica.isEmpty() ? textoAviso : dica + QStringLiteral(":\n") + textoAviso;
    }
    b->setToolTip(dica);
}

void MenuPrincipal::setEnabled(const QString &nome, bool enabled)
{
    if (QAction *a = accao(nome)) {
        item(a)->ativo = enabled;
        aplicaEstado(a);
    }
}

bool MenuPrincipal::isEnabled(const QString &nome) const
{
    const Item *i = item(accao(nome));
    return i && i->ativo;
}

void MenuPrincipal::setVisible(const QString &nome, bool visible)
{
    if (QAction *a = accao(nome))
        a->setVisible(visible);
}

bool MenuPrincipal::isVisible(const QString &nome) const
{
    const QAction *a = accao(nome);
    return a && a->isVisible();
}

void MenuPrincipal::setChecked(const QString &nome, bool checked)
{
    if (QAction *a = accao(nome)) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

bool MenuPrincipal::isChecked(const QString &nome) const
{
    const QAction *a = accao(nome);
    return a && a->isChecked();
}

void MenuPrincipal::setBotaoEnabled(int posicao, bool enabled)
{
    if (QAction *b = botaoNaPosicao(posicao)) {
        item(b)->ativo = enabled;
        aplicaEstadoBotao(b);
    }
}

bool MenuPrincipal::isBotaoEnabled(int posicao) const
{
    const Item *b = item(botaoNaPosicao(posicao));
    return b && b->ativo;
}

void MenuPrincipal::setBotaoVisible(const QString &chave, bool visible)
{
    if (QAction *b = botao(chave))
        b->setVisible(visible);
}

void MenuPrincipal::setBotaoChecked(const QString &chave, bool checked)
{
    if (QAction *b = botao(chave))
        b->setChecked(checked);
}

void MenuPrincipal::setLegenda(const QString &nome, const QString &legenda)
{
    if (QAction *a = accao(nome)) {
        item(a)->legendaInteira = legenda;
        a->setText(menuPrincipalLegendaSimples(legenda));
        AjustaBarraMenus();
    }
}

QString MenuPrincipal::legenda(const QString &nome) const
{
    const QAction *a = accao(nome);
    if (!a)
        return {};
    if (const Item *i = item(a); i->legendaInteira)
        return *i->legendaInteira;
    QString texto = a->text();
    // As the user reads it: mnemonic marks gone, doubled ampersands single.
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

bool MenuPrincipal::barraCabe() const
{
    QMenuBar &barra = *m_barraMenus;
    int limite = barra.width();
    if (const QWidget *canto = barra.cornerWidget(Qt::TopRightCorner); canto && !canto->isHidden())
        limite = std::min(limite, canto->x());
    for (QAction *a : barra.actions())
        if (a->isVisible() && !a->isSeparator())
            if (const QRect r = barra.actionGeometry(a); !r.isValid() || r.right() >= limite)
                return false;
    return true;
}

void MenuPrincipal::AjustaBarraMenus()
{
    m_ajustePedido = false;
    if (!m_barraMenus || m_ajustandoBarra)
        return;
    m_ajustandoBarra = true;
    const QFontMetrics metricas(m_barraMenus->font());
    for (QAction *a : m_barraMenus->actions()) {
        const Item *i = item(a);
        const QString inteira = i && i->legendaInteira ? *i->legendaInteira : QString();
        const qsizetype abre = inteira.indexOf(QStringLiteral(" ["));
        if (abre < 0 || !inteira.endsWith(QLatin1Char(']')))
            continue;
        const QString antes = inteira.left(abre + 2), nome = inteira.mid(abre + 2, inteira.size() - abre - 3);
        const auto poe = [&](int largura) {
            QString curto = largura < 0 ? nome : metricas.elidedText(nome, Qt::ElideMiddle, largura);
            if (curto.isEmpty())
                curto = QStringLiteral("\u2026");
            const QString texto = menuPrincipalLegendaSimples(antes + curto + QLatin1Char(']'));
            if (a->text() != texto)
                a->setText(texto);
        };
        poe(-1);
        // A bar not on the screen yet has no width of its own to fit: showing it resizes it, and
        // that asks for the fitting again.
        if (!m_barraMenus->isVisible() || barraCabe())
            continue;
        // The widest shortened name that lets every menu on the bar.
        int cabe = 0, naoCabe = metricas.horizontalAdvance(nome);
        while (naoCabe - cabe > 1) {
            const int meio = (cabe + naoCabe) / 2;
            poe(meio);
            (barraCabe() ? cabe : naoCabe) = meio;
        }
        poe(cabe);
    }
    m_ajustandoBarra = false;
}

void MenuPrincipal::pedeAjusteBarra()
{
    if (m_ajustePedido)
        return;
    m_ajustePedido = true;
    QMetaObject::invokeMethod(this, &MenuPrincipal::AjustaBarraMenus, Qt::QueuedConnection);
}

bool MenuPrincipal::eventFilter(QObject *objecto, QEvent *evento)
{
    QObject *barra = m_barraObjecto.data();
    if (!qobject_cast<QMenuBar *>(barra))
        return QObject::eventFilter(objecto, evento);
    if (objecto == barra && evento->type() == QEvent::KeyPress) {
        // Down on an item that is a command and no menu runs it, as Enter and Space do: what
        // drops from it (the works of Gestão de Obras) is its menu.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        QAction *actual = m_barraMenus->activeAction();
        if (tecla->key() == Qt::Key_Down && actual && !actual->menu() && !actual->isSeparator()) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(m_barraMenus, &enter);
            return true;
        }
    }
    if (!m_ajustandoBarra) {
        if (objecto == barra) {
            if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show || evento->type() == QEvent::ChildRemoved)
                pedeAjusteBarra();
            else if (evento->type() == QEvent::ChildAdded)
                if (QObject *filho = static_cast<QChildEvent *>(evento)->child(); filho && filho->isWidgetType()) {
                    // The corner buttons of a maximised window come and go as a child of the bar.
                    filho->installEventFilter(this);
                    pedeAjusteBarra();
                }
        } else if (objecto->parent() == barra && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)) {
            pedeAjusteBarra();
        }
    }
    return QObject::eventFilter(objecto, evento);
}

void MenuPrincipal::TraduzLegendas()
{
    for (const QString &nome : std::as_const(m_ordem)) {
        QAction *a = accao(nome);
        Item &i = *item(a);
        if (i.texto != 0 && !i.separador) {
            i.legendaInteira.reset();
            a->setText(menuPrincipalLegendaComAcelerador(Linguagens2::Traduz(i.texto), i.legendaModelo));
        }
    }
    criaItensReorcamentacao();
    MarcasUnicas();
}

void MenuPrincipal::MarcasUnicas()
{
    if (m_barraMenus)
        menuPrincipalMarcasUnicas(m_barraMenus->actions());
    for (const QMenu *m : std::as_const(m_menus))
        menuPrincipalMarcasUnicas(m->actions());
}

void MenuPrincipal::criaItensReorcamentacao()
{
    if (!m_menuReorcamentacao)
        return;
    int indice = 2;
    for (const int texto : ModeloMenus::TextosReorcamentacao) {
        const QString nome = QStringLiteral("reorc(%1)").arg(indice++);
        QAction *a = accao(nome);
        if (!a) {
            a = m_menuReorcamentacao->addAction(QString());
            Item &estado = m_itens[a];
            estado.texto = texto;
            if (texto == 0) {
                a->setSeparator(true);
                estado.separador = true;
            } else {
                connect(a, &QAction::triggered, this, [this, nome] { dispara(nome); });
            }
            registaAccao(nome, a, nullptr);
        }
        a->setVisible(true);
        if (texto != 0)
            a->setText(menuPrincipalLegendaSimples(Linguagens2::Traduz(texto)));
        aplicaEstado(a);
    }
}

void MenuPrincipal::DefineDicasBarra()
{
    for (QAction *b : std::as_const(m_botoes)) {
        Item &i = *item(b);
        if (i.separador)
            continue;
        const int texto = i.textoDica;
        const QString &sufixo = i.sufixoDica;
        if (texto == 0 && sufixo.isEmpty())
            continue;
        const QString dica = (texto ? Linguagens2::Traduz(texto) : QString()) + sufixo;
        i.dica = dica;
        // The button's text is its accessible name: it reads in the language its tip does.
        b->setText(dica);
        aplicaEstadoBotao(b);
    }
}

void MenuPrincipal::setDica(const QString &chave, const QString &dicaNova)
{
    if (QAction *b = botao(chave)) {
        item(b)->dica = dicaNova;
        aplicaEstadoBotao(b);
    }
}

QString MenuPrincipal::dica(const QString &chave) const
{
    const Item *b = item(botao(chave));
    return b ? b->dica : QString();
}

void MenuPrincipal::ActualizaDisponibilidade()
{
    if (m_lotes > 0) {
        m_estadoPendente = true;
        return;
    }
    // The two notices are read once for every item, not once for each without a command.
    m_avisos = Avisos{Linguagens2::Traduz(TextoNaoSeAplica), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel)};
    const auto esquece = qScopeGuard([this] { m_avisos.reset(); });
    for (QAction *a : std::as_const(m_accoes))
        aplicaEstado(a);
    for (QAction *b : std::as_const(m_botoes))
        aplicaEstadoBotao(b);
}

MenuPrincipal::Lote::Lote(MenuPrincipal &menus)
    : m_menus(menus)
{
    ++m_menus.m_lotes;
}

MenuPrincipal::Lote::~Lote()
{
    if (--m_menus.m_lotes > 0 || !m_menus.m_estadoPendente)
        return;
    m_menus.m_estadoPendente = false;
    m_menus.ActualizaDisponibilidade();
}
