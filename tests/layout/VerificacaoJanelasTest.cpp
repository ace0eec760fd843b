#include "layout/DialogosComandos.h"
#include "layout/FixtureJanelas.h"
#include "layout/InspeccaoJanela.h"
#include "layout/PreparacaoJanelas.h"
#include "layout/TextosPorTraduzir.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>

#include <algorithm>
#include <iostream>

// Every registered window, opened as a newcomer opens it in one language, at two screen sizes,
// at its opening size and maximised: what a user would find unusable is a failure naming the
// window and the widgets. With BREVANTIX_CAPTURAS set to a folder, a picture of each window at
// its opening size is written there for review by eye. The walk goes over the windows in parts,
// each a test of its own (its parameter, from 0, one instantiated below for each), so that the
// parts run side by side: every window is in one part, walked there in every language, and the
// main window's own menus and commands are read in the first.
constexpr int VerificacaoPartes = 3;
class VerificacaoJanelas : public FixtureJanelas, public ::testing::WithParamInterface<int>
{
protected:
    // The faults of a window as it lies now, each line prefixed with where it was seen.
    QStringList verifica(const Janela &j, const QString &onde, bool comValores)
    {
        QStringList falhas;
        QWidget *visivel = j.visivel();
        const QRect area = areaTrabalho(j).adjusted(-1, -1, 1, 1);
        const QRect lugar = j.moldura ? j.moldura->geometry() : visivel->frameGeometry();
        if (!area.contains(lugar))
            falhas << QStringLiteral("the window (%1,%2 %3x%4) reaches outside the work area (%5x%6)")
                          .arg(lugar.x()).arg(lugar.y()).arg(lugar.width()).arg(lugar.height())
                          .arg(area.width() - 2).arg(area.height() - 2);
        if (j.moldura && !j.moldura->rect().contains(QRect(j.janela->mapTo(j.moldura, QPoint(0, 0)), j.janela->size())))
            falhas << QStringLiteral("the window (%1x%2) is larger than its frame (%3x%4)")
                          .arg(j.janela->width()).arg(j.janela->height())
                          .arg(j.moldura->width()).arg(j.moldura->height());
        falhas << InspeccaoJanela::ForaDaJanela(*j.janela) << InspeccaoJanela::BotoesInalcancaveis(*j.janela)
               << InspeccaoJanela::Sobrepostos(*j.janela)
               << InspeccaoJanela::BotoesSemLegenda(*j.janela) << InspeccaoJanela::GrelhasCortadas(*j.janela)
               << InspeccaoJanela::RotulosCortados(*j.janela);
        if (comValores)
            falhas << InspeccaoJanela::CardinaisEmValores(*j.janela);
        for (QString &f : falhas)
            f.prepend(onde + QStringLiteral(": "));
        return falhas;
    }

    // The items of the menus of the firm-wide areas, by name.
    QList<InspeccaoJanela::TextoMostrado> textosMenusNovos() const
    {
        QList<InspeccaoJanela::TextoMostrado> textos;
        const std::function<void(const QMenu &)> percorre = [&](const QMenu &menu) {
            for (QAction *a : menu.actions()) {
                if (a->isSeparator() || a->objectName().isEmpty())
                    continue;
                textos.append({QStringLiteral("menu ") + a->objectName(), QString(a->text()).remove(QLatin1Char('&')), true});
                if (a->menu())
                    percorre(*a->menu());
            }
        };
        for (QAction *a : principal->menuBar()->actions()) {
            static const QSet<QString> novos = {QStringLiteral("mnuControledeCustos"), QStringLiteral("direcaoobra"),
                                                QStringLiteral("mnuf"), QStringLiteral("mnuEmpresa")};
            if (!novos.contains(a->objectName()))
                continue;
            textos.append({QStringLiteral("menu ") + a->objectName(), QString(a->text()).remove(QLatin1Char('&')), true});
            if (a->menu())
                percorre(*a->menu());
        }
        return textos;
    }

    // The pop-up menu each grid of the window shows on a right click over its first row, read
    // into textos and dismissed; a window a click opens instead is closed at once.
    void leMenusDeContexto(QWidget &janela, QList<InspeccaoJanela::TextoMostrado> &textos, int idioma)
    {
        PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
            textos << textosMenu(menu);
            ++m_menusLidos[idioma];
            return nullptr;
        });
        scriptedHost().driveModals([](QWidget &) { return 0; });
        for (const QPointer<ui::FlexGrid> grelha : janela.findChildren<ui::FlexGrid *>()) {
            if (!grelha || !grelha->isVisible())
                continue;
            const int linha = grelha->Rows() > 1 ? grelha->RowHeight(0) + grelha->RowHeight(1) / 2 : grelha->RowHeight(0) / 2;
            const QPoint ponto(grelha->viewport()->width() / 2, std::min(grelha->viewport()->height() - 1, linha / 15));
            for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent clique(tipo, ponto, grelha->viewport()->mapToGlobal(ponto), Qt::RightButton,
                                   tipo == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
                if (grelha)
                    QCoreApplication::sendEvent(grelha->viewport(), &clique);
            }
            QCoreApplication::processEvents();
        }
        scriptedHost().driveModals({});
        PopUp::DefineExecutorMenu({});
    }

    void capta(const Janela &j, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("BREVANTIX_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        // A child window is seen in the work area, with the main window around it.
        QWidget *alvo = j.moldura ? static_cast<QWidget *>(principal.get()) : static_cast<QWidget *>(j.janela);
        alvo->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }

    // The pop-up menus the walk read, by language.
    QMap<int, int> m_menusLidos;
    // What reading the main window's commands took, in milliseconds, over every language.
    qint64 m_msComandos = 0;

    // Esc, the cancel button and the accept button each close a modal window; a window that
    // refuses to be accepted as it opened (a required entry left empty) must have said why.
    QStringList verificaDialogo(const QString &forma, const QString &variante, const QString &onde)
    {
        QStringList falhas;
        {
            Janela j = abre(forma, variante);
            if (!j.janela)
                return {};
            // A dialog with no cancel button of its own is cancelled by Esc and its close box.
            for (auto [botao, nome] : {std::pair{j.janela->BotaoAceitar(), "accept"}, std::pair{j.janela->BotaoCancelar(), "cancel"}}) {
                if (!botao && QLatin1String(nome) == QLatin1String("cancel") && j.janela->BotaoAceitar())
                    continue;
                if (!botao)
                    falhas << onde + QStringLiteral(": has no %1 button declared (DefineBotoesDialogo); its buttons: %2")
                                         .arg(QLatin1String(nome), InspeccaoJanela::Botoes(*j.janela).join(QStringLiteral(", ")));
                // An accept button may wait for a choice (a picker with no line picked yet).
                else if (!botao->isVisible() || (!botao->isEnabled() && QLatin1String(nome) == QLatin1String("cancel")))
                    falhas << onde + QStringLiteral(": its %1 button %2 cannot be clicked")
                                         .arg(QLatin1String(nome), InspeccaoJanela::Descreve(*botao));
            }
            QWidget *foco = j.janela->focusWidget() ? j.janela->focusWidget() : static_cast<QWidget *>(j.janela);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &esc);
            QCoreApplication::processEvents();
            if (j.janela && j.janela->isVisible())
                falhas << onde + QStringLiteral(": Esc in %1 leaves it open").arg(InspeccaoJanela::Descreve(*foco));
            fecha(j);
        }
        for (const bool aceita : {false, true}) {
            Janela j = abre(forma, variante);
            QWidget *botao = j.janela ? (aceita ? j.janela->BotaoAceitar() : j.janela->BotaoCancelar()) : nullptr;
            if (!botao || !botao->isEnabled()) {
                fecha(j);
                continue;
            }
            m_perguntas.clear();
            ClicaBotao(botao);
            QCoreApplication::processEvents();
            if (j.janela && j.janela->isVisible() && (!aceita || m_perguntas.isEmpty()))
                falhas << onde + QStringLiteral(": %1 leaves it open").arg(InspeccaoJanela::Descreve(*botao));
            fecha(j);
        }
        return falhas;
    }

    // The windows of a part of the walk: a run of the registry's windows in their order, so that
    // each window opens after the same windows as in a walk over them all.
    static QList<std::pair<QString, QString>> formasDaParte(int parte)
    {
        const QList<std::pair<QString, QString>> todas = formasVerificadas();
        const qsizetype inicio = todas.size() * parte / VerificacaoPartes, fim = todas.size() * (parte + 1) / VerificacaoPartes;
        return todas.mid(inicio, fim - inicio);
    }

    // Every window of the part in one language, at both sizes, opened and maximised, then its
    // dialogs; the controls each shows at its opening size on the smaller screen go into
    // controlos. Every text each window showed, tips and questions too, goes into lidos.
    void verificaIdioma(int parte, int idioma, QStringList &falhas, QMap<QString, QMap<int, QSet<QString>>> &controlos,
                        TextosJanelas &textos, TextosJanelas &escritos, TextosJanelas &lidos)
    {
        arrancaEm(idioma);
        if (parte == 0) {
            textos[QStringLiteral("frmMain (menus)")][idioma] = textosMenusNovos();
            lidos[QStringLiteral("frmMain")][idioma] = InspeccaoJanela::TextosVisiveis(*principal) + InspeccaoJanela::TextosDeApoio(*principal);
        }
        // What the dialog host shows goes to the window being opened or clicked.
        QList<InspeccaoJanela::TextoMostrado> *perguntas = nullptr;
        scriptedHost().observeQuestions([&perguntas](const ui::ScriptedDialogHost::Question &q) {
            if (perguntas)
                juntaPergunta(*perguntas, q);
        });
        const auto formas = formasDaParte(parte);
        for (const QSize tamanho : {QSize(1024, 768), QSize(1920, 1080)}) {
            // Each screen size starts on an empty work area, as after the start: a window that
            // another one opened and left open would stand beside those opened next, placed
            // where the smaller screen's work area ended.
            principal->MDIArea->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ecra(tamanho);
            const QString medida = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
            for (const auto &[forma, variante] : formas) {
                const QString nome = nomeForma(forma, variante);
                const QString onde = QStringLiteral("%1 (%2, %3").arg(nome, nomeIdioma(idioma), medida);
                perguntas = tamanho.width() == 1024 ? &lidos[nome][idioma] : nullptr;
                Janela j = abre(forma, variante);
                if (!j.janela) {
                    falhas << onde + QStringLiteral("): could not be opened; it asked: ") + j.perguntas.join(QStringLiteral("; "));
                    continue;
                }
                falhas << verifica(j, onde + QStringLiteral(", opening size)"), true);
                if (tamanho.width() == 1024) {
                    controlos[nome][idioma] = InspeccaoJanela::ControlosVisiveis(*j.janela);
                    textos[nome][idioma] = InspeccaoJanela::TextosVisiveis(*j.janela);
                    // A window's title is often its record's or its design's own name: only the words
                    // the code writes into it are compared here.
                    const QList<InspeccaoJanela::TextoMostrado> celulas = InspeccaoJanela::TextosDasCelulas(*j.janela);
                    for (const InspeccaoJanela::TextoMostrado &t : textos[nome][idioma] + celulas)
                        if (t.chave != QLatin1String("(title)"))
                            escritos[nome][idioma] << t;
                    lidos[nome][idioma] << textos[nome][idioma] << celulas << InspeccaoJanela::TextosDeApoio(*j.janela);
                    leMenusDeContexto(*j.janela, lidos[nome][idioma], idioma);
                    if (!j.janela) {
                        falhas << onde + QStringLiteral("): a right click on its grid closed it");
                        fecha(j);
                        continue;
                    }
                }
                capta(j, QStringLiteral("%1-%2-%3").arg(nomeIdioma(idioma), QString(nome).replace(QLatin1Char('/'), QLatin1Char('-')), medida));
                maximiza(j);
                if (j.janela)
                    falhas << verifica(j, onde + QStringLiteral(", maximised)"), false);
                fecha(j);
            }
        }
        ecra(QSize(1024, 768));
        for (const auto &[forma, variante] : formas)
            if (WindowRegistry::isModal(forma)) {
                perguntas = &lidos[nomeForma(forma, variante)][idioma];
                falhas << verificaDialogo(forma, variante, QStringLiteral("%1 (%2, dialog)").arg(nomeForma(forma, variante), nomeIdioma(idioma)));
            }
        scriptedHost().observeQuestions({});
        // What the main window's own commands open beside the registry's windows.
        if (parte == 0) {
            QElapsedTimer relogio;
            relogio.start();
            DialogosComandos::le(*principal, idioma, lidos, falhas);
            m_msComandos += relogio.elapsed();
        }
        termina();
    }
};

// The languages to go through: all four, or those BREVANTIX_IDIOMAS names ("pt,en").
static QList<int> idiomasVerificados()
{
    const QStringList pedidos = qEnvironmentVariable("BREVANTIX_IDIOMAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<int> idiomas;
    for (int idioma = 1; idioma <= 4; ++idioma)
        if (pedidos.isEmpty() || pedidos.contains(nomeIdioma(idioma)))
            idiomas << idioma;
    return idiomas;
}

TEST_P(VerificacaoJanelas, EveryWindowIsUsableInEveryLanguageAtBothSizesOpenedAndMaximised)
{
    const int parte = GetParam();
    QStringList falhas;
    QMap<QString, QMap<int, QSet<QString>>> controlos;
    TextosJanelas textos, escritos, lidos;
    const QList<int> idiomas = idiomasVerificados();
    for (const int idioma : idiomas)
        verificaIdioma(parte, idioma, falhas, controlos, textos, escritos, lidos);
    const QStringList guardados = textosGuardados(dados.path()) + PreparacaoJanelas::nomesGuardados();
    falhas << textosPorTraduzir(textos, PreparacaoJanelas::nomesGuardados());
    falhas << escritosPorTraduzir(escritos, guardados);
    Lidos contagem;
    falhas << textosEmPortugues(lidos, guardados, &contagem);
    for (const int idioma : idiomas)
        std::cout << "Texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma) << " in "
                  << contagem.janelas.value(idioma) << " windows, " << m_menusLidos.value(idioma) << " of their pop-up menus among them\n";
    if (parte == 0)
        std::cout << "The main window's commands were read in " << m_msComandos << " ms\n";

    // A control a language shows is shown in the others: none is dropped for a longer text.
    for (auto janela = controlos.cbegin(); janela != controlos.cend(); ++janela) {
        QSet<QString> todos;
        for (const QSet<QString> &c : janela.value())
            todos |= c;
        for (auto idioma = janela.value().cbegin(); idioma != janela.value().cend(); ++idioma) {
            QStringList faltam = (todos - idioma.value()).values();
            faltam.sort();
            if (!faltam.isEmpty())
                falhas << QStringLiteral("%1 (%2): does not show %3, which another language shows")
                              .arg(janela.key(), nomeIdioma(idioma.key()), faltam.join(QStringLiteral(", ")));
        }
    }

    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
    std::cout << "Windows checked: " << controlos.size() << " in " << idiomas.size() << " languages, part " << parte + 1 << " of "
              << VerificacaoPartes << "\n";
    if (parte == 0)
        for (const QString &forma : WindowRegistry::registeredForms())
            if (!razaoNaoAbreSozinha(forma).isEmpty())
                std::cout << "Not opened on its own: " << forma.toStdString() << ": " << razaoNaoAbreSozinha(forma).toStdString() << '\n';
}
INSTANTIATE_TEST_SUITE_P(Parte1, VerificacaoJanelas, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Parte2, VerificacaoJanelas, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Parte3, VerificacaoJanelas, ::testing::Values(2));

// The translation check passes what a window shows of its data (a stored name, a month as the
// program writes it, a figure beside a translated word), whatever language reads it alike, and
// still fails a caption the code left in Portuguese.
TEST(TextosPorTraduzir, PassesTheWindowsDataAndFailsCaptionsLeftInPortuguese)
{
    struct Caso
    {
        int idioma;
        const char *texto;
        bool porTraduzir;
    };
    const Caso casos[] = {
        {2, "Fornecedores", true},              // a table text left in Portuguese
        {2, "Propostas por abrir", true},       // a caption the table does not know
        {2, "Total do Capítulo: 1 234,00", true},
        {3, "janeiro", true},                   // a month name alone is a caption
        {4, "nov./2026", false},                // French dates its months as Portuguese does
        {2, "jan/2025", false},                 // the month label in the regional settings' language
        {2, "Construtora Alfa, Lda.", false},
        {3, "BETÃO ARMADO", false},             // the map's name as its header shows it
        {2, "total: 37 748,24", false},
        {3, "Imprimir 4 semanas", false},       // a table text with its figure, the same in Spanish
    };
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    QMap<QString, QMap<int, QList<InspeccaoJanela::TextoMostrado>>> textos;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const InspeccaoJanela::TextoMostrado t{QStringLiteral("MSFG#0,1"), QString::fromUtf8(casos[i].texto), true};
        textos[QStringLiteral("frmCaso%1").arg(i)][1] = {t};
        textos[QStringLiteral("frmCaso%1").arg(i)][casos[i].idioma] = {t};
    }
    const QStringList falhas = textosPorTraduzir(textos, PreparacaoJanelas::nomesGuardados());
    FuncoesPublicas::setRegionalSettings(std::nullopt);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString janela = QStringLiteral("frmCaso%1 (").arg(i);
        const bool falhou = std::any_of(falhas.cbegin(), falhas.cend(), [&](const QString &f) { return f.startsWith(janela); });
        EXPECT_EQ(falhou, casos[i].porTraduzir) << casos[i].texto << "\n" << falhas.join(QLatin1Char('\n')).toStdString();
    }
}

// A text in another language's window fails when a word of it is Portuguese and neither the
// language's dictionary nor the text table's column has it; the firm's data, a figure, a word the
// two languages share, an abbreviation and a listed name pass. The cases' words stand in every
// version of the dictionaries.
TEST(TextosEmPortugues, FailsPortugueseWordsAndPassesTheFirmsDataAndWhatTheLanguagesShare)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    struct Caso
    {
        int idioma;
        const char *texto;
        const char *portuguesas;
    };
    const Caso casos[] = {
        {2, "Créditos Acum. (sem VA)", "Créditos"},
        {4, "Lista de Encomendas", "Encomendas"},
        {3, "Encomendas: 1 234,00", "Encomendas"},
        {2, "Controle de Custos e Encomendas", "Controle, Encomendas"},
        {3, "Lista de Clientes", ""},                // Spanish words alike
        {2, "Total: 37 748,24", ""},
        {2, "IVA", ""},                              // an abbreviation
        {2, "Brevantix", ""},                        // the program's name, listed
        {4, "Betões do Vale, Lda.", ""},             // the firm's data
        {2, "Budget", ""},
        {3, "No se encontró el archivo 'requisitos.txt' en /tmp/pessoal/controlo/", ""}, // a folder's name
        {2, "The file carvelo.aval was not found", ""},                                  // a file's name
        {2, "Comparison Map: VERSÔES", "VERSÔES"},                                       // in capitals, its accent wrong
        {3, "MODO DE EJECUCIÓN DE LA OBRA", ""},                                         // a Spanish heading in capitals
        {3, "MODO DE EXECUÇÃO DA OBRA", "EXECUÇÃO"},
        {2, "SUMMARY OF THE BUDGET IVA", ""},
    };
    TextosJanelas textos;
    for (int i = 0; i < int(std::size(casos)); ++i)
        textos[QStringLiteral("frmCaso%1").arg(i)][casos[i].idioma] = {{QStringLiteral("lbl"), QString::fromUtf8(casos[i].texto), true}};
    Lidos lidos;
    const QStringList falhas = textosEmPortugues(textos, {QStringLiteral("Betões do Vale, Lda.")}, &lidos);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString janela = QStringLiteral("frmCaso%1 (").arg(i);
        const auto falha = std::find_if(falhas.cbegin(), falhas.cend(), [&](const QString &f) { return f.startsWith(janela); });
        const QString esperadas = QString::fromUtf8(casos[i].portuguesas);
        EXPECT_EQ(falha != falhas.cend(), !esperadas.isEmpty()) << casos[i].texto << "\n" << falhas.join(QLatin1Char('\n')).toStdString();
        if (falha != falhas.cend()) {
            EXPECT_TRUE(falha->endsWith(QStringLiteral("(%1)").arg(esperadas))) << falha->toStdString();
        }
    }
    for (const int idioma : {2, 3, 4}) {
        const auto n = std::count_if(std::begin(casos), std::end(casos), [&](const Caso &c) { return c.idioma == idioma; });
        EXPECT_EQ(lidos.textos.value(idioma), n);
        EXPECT_EQ(lidos.janelas.value(idioma), n);
    }
}

// A printout's lines without the firm's texts it prints: whole, or wrapped over the lines of its
// column among the printout's own words; a word of a stored text stays the printout's own where
// that text is not printed.
TEST(TextosImpressos, TakesOutTheStoredTextsAPrintoutWrapsAndKeepsItsOwnWords)
{
    const TextosImpressos impressos({QStringLiteral("Caixilharia exterior em alumínio com corte térmico e vidro duplo"),
                                     QStringLiteral("Betões do Vale, Lda."), QStringLiteral("Descrição dos trabalhos de pintura")});
    const QStringList linhas = {QStringLiteral("Caixilharia exterior em alumínio com corte térmico e"), QStringLiteral("m2 12,00"),
                                QStringLiteral("vidro duplo"), QStringLiteral("Betões do Vale, Lda. Débito"),
                                QStringLiteral("Tarefa Normal"), QStringLiteral("Descrição")};
    const QStringList esperadas = {QString(), QStringLiteral("m2 12,00"), QString(), QStringLiteral("Débito"),
                                   QStringLiteral("Tarefa Normal"), QStringLiteral("Descrição")};
    EXPECT_EQ(impressos.semGuardados(linhas), esperadas) << impressos.semGuardados(linhas).join(QLatin1Char('|')).toStdString();
}

// A dialog a window makes for itself (on its own stack, with itself as parent) opens at the size
// that making gives it: each is opened here by its opener's own command and shown by the dialog
// host's step, on the smaller screen, where a button below the edge cannot be clicked.
TEST_F(VerificacaoJanelas, DialogsMadeByTheirOpenersKeepEveryButtonInside)
{
    struct Caso
    {
        const char *lista;
        const char *comando;
        std::function<void(ChildWindow &)> abre;
    };
    const Caso casos[] = {
        {"frmFfornecedores", "Novo Fornecedor", [](ChildWindow &w) { static_cast<frmFfornecedores &>(w).NovoFornecedor_Click(); }},
    };
    arrancaEm(1);
    ecra(QSize(1024, 768));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.comando);
        Janela lista = abre(QString::fromLatin1(caso.lista));
        ASSERT_TRUE(lista.janela);
        QStringList falhas;
        bool aberto = false;
        scriptedHost().expectModal([&](QWidget &dialogo) {
            aberto = true;
            ui::showDialog(dialogo, principal->frameGeometry(), m_ecra);
            QCoreApplication::processEvents();
            falhas << InspeccaoJanela::ForaDaJanela(dialogo) << InspeccaoJanela::BotoesInalcancaveis(dialogo)
                   << InspeccaoJanela::BotoesSemLegenda(dialogo);
            return 0;
        });
        caso.abre(*lista.janela);
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
        fecha(lista);
    }
    termina();
}

// A one-line label whose text is wider than the room its own size and its holders leave it fails
// the walk; one that wraps, one with room, and one a scroll area of the window holds pass.
TEST(RotulosCortados, FailsALabelWhoseTextRunsPastItsRoomOrItsHoldersEdge)
{
    QWidget janela;
    janela.resize(400, 200);
    const QString texto = QStringLiteral("Fecha de la Propuesta:");
    const auto rotulo = [&](QWidget *pai, const char *nome, int x, int largura) {
        auto *l = new QLabel(texto, pai);
        l->setObjectName(QLatin1String(nome));
        l->setGeometry(x, 10, largura, 20);
        return l;
    };
    const int precisa = janela.fontMetrics().horizontalAdvance(texto);
    rotulo(&janela, "Estreito", 0, precisa / 2);
    rotulo(&janela, "ComLugar", 0, precisa + 10)->move(0, 40);
    rotulo(&janela, "Quebrado", 0, precisa / 2)->setWordWrap(true);
    auto *caixa = new QWidget(&janela);
    caixa->setGeometry(0, 100, precisa / 2, 30);
    rotulo(caixa, "AlemDaCaixa", 0, precisa + 10);
    auto *area = new QScrollArea(&janela);
    area->setGeometry(200, 100, precisa / 2, 60);
    auto *forma = new QWidget;
    forma->resize(precisa + 20, 40);
    rotulo(forma, "NaRolagem", 0, precisa + 10);
    area->setWidget(forma);
    janela.show();
    QCoreApplication::processEvents();
    QStringList cortados;
    for (const QString &f : InspeccaoJanela::RotulosCortados(janela))
        cortados << f.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(cortados.join(QLatin1Char(',')).toStdString(), "Estreito,AlemDaCaixa") << InspeccaoJanela::RotulosCortados(janela).join(QLatin1Char('\n')).toStdString();
}
