#include "layout/TextosPorTraduzir.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "indicators/management/ContextoIndicadores.h"
#include "indicators/management/ReclamacoesEmail.h"
#include "indicators/management/RelatorioObras.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "layout/FixtureJanelas.h"
#include "mail/RascunhoCorreio.h"
#include "mail/ServidoresCorreio.h"
#include "mail/clsSendMail.h"
#include "planning/sitetasks/LembreteTarefas.h"
#include "purchasing/orders/AvisoEncomenda.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/LembretesTarefas.h"
#include "quality/data/Reclamacoes.h"
#include "suppliers/data/PedidoCotacao.h"
#include "support/Fixture.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

// What the mail client tells its user while it sends (its status lines) and when a send fails,
// in English, Spanish and French, over sends to the tests' own SMTP server on the loopback
// address that end well and in each way a server refuses: no word of it reads in Portuguese but
// the message's own and the server's replies.
TEST(CorreioIdiomas, TheMailClientsStatusLinesAndFailuresReadInTheLanguageChosen)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    struct Caso
    {
        const char *nome;
        std::function<void(ServidorSmtpFalso &, clsSendMail &)> prepara;
    };
    const Caso casos[] = {
        {"a send that ends well", [](ServidorSmtpFalso &, clsSendMail &) {}},
        {"no sender and too many recipients",
         [](ServidorSmtpFalso &, clsSendMail &c) {
             c.setFrom(QString());
             c.setMaxRecipients(0);
         }},
        {"a refused recipient", [](ServidorSmtpFalso &s, clsSendMail &) { s.respostaDestinatario = "550 5.7.1 Relaying denied\r\n"; }},
        {"a login never answered",
         [](ServidorSmtpFalso &s, clsSendMail &c) {
             s.respostaOla = ServidorSmtpFalso::OlaComLogin;
             s.respostaAuth.clear();
             c.setUseAuthentication(true);
             c.setUsername(QStringLiteral("obra"));
             c.setPassword(QStringLiteral("segredo"));
             c.setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
         }},
        {"a login the server offers without TLS",
         [](ServidorSmtpFalso &s, clsSendMail &c) {
             s.respostaOla = ServidorSmtpFalso::OlaComLogin;
             c.setUseAuthentication(true);
             c.setUsername(QStringLiteral("obra"));
             c.setPassword(QStringLiteral("segredo"));
         }},
        {"a server that never greets", [](ServidorSmtpFalso &s, clsSendMail &) { s.saudacao.clear(); }},
    };
    const float antes = IdiomaActual;
    TextosJanelas lidos;
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        for (const Caso &caso : casos) {
            ServidorSmtpFalso servidor;
            auto correio = std::make_unique<clsSendMail>();
            correio->setSMTPHost(QStringLiteral("127.0.0.1"));
            correio->setSMTPPort(servidor.porta());
            correio->setFrom(QStringLiteral("obra@firm.test"));
            correio->setRecipient(QStringLiteral("ana@firm.test"));
            correio->setSubject(QStringLiteral("Auto de medição"));
            correio->setMessage(QStringLiteral("Segue o auto."));
            correio->setConnectTimeout(1);
            correio->setMessageTimeout(1);
            caso.prepara(servidor, *correio);
            EventosCorreio eventos(*correio);
            correio->Send();
            QList<InspeccaoJanela::TextoMostrado> &textos = lidos[QStringLiteral("mail client, %1").arg(QLatin1String(caso.nome))][idioma];
            for (const QString &e : std::as_const(eventos.estados))
                textos.append({QStringLiteral("status line"), e, true});
            for (const QString &f : std::as_const(eventos.falhas))
                textos.append({QStringLiteral("failure"), f, true});
            EXPECT_EQ(eventos.resultados(), 1) << caso.nome;
        }
    }
    IdiomaActual = antes;
    Linguagens2::CarregaTextos();
    // The server's replies are its own words, quoted.
    Lidos contagem;
    const QStringList falhas = textosEmPortugues(lidos, {QStringLiteral("Relaying denied")}, &contagem);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    for (const int idioma : {2, 3, 4})
        std::cout << "Mail client's texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma)
                  << " over " << contagem.janelas.value(idioma) << " sends\n";
}

namespace {

// A mail's text as its reader reads it: the HTML's text, line by line.
QStringList correioLido(const QString &texto, bool html)
{
    const QString lido = html ? QTextDocumentFragment::fromHtml(texto).toPlainText() : texto;
    QStringList linhas;
    for (const QString &l : lido.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+")), Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    return linhas;
}

} // namespace

// The mails the program writes itself (the weekly works report and its general report, the
// quality system's weekly and production reports, the works under complaint, the reminders of
// the quality tasks and of a site's tasks, a request for quotation, an order's notice) read in
// English, Spanish and French, subjects and bodies: no word of them in Portuguese but what the
// firm typed (its works, people, tasks and suppliers).
TEST(CorreioIdiomas, TheMailsTheProgramWritesReadInTheLanguageChosen)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString controlo = pasta.path() + QLatin1Char('/');
    const QDate hoje(2026, 3, 18);
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(controlo), [](db::Database &base) {
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, donoobra, Estado, controleplaneamento) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("Escola Norte"), QStringLiteral("Rui Teixeira"), true, true});
    });
    EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes,
                                   controlo + EsquemaQualidade::NomeFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes));
    {
        // A site with one open complaint, and one with two, one of them suspended.
        db::Database f = Reclamacoes::Abre(controlo);
        const auto reclamacao = [&](const char *ref, const char *obra, int dias, const char *conclusao) {
            const qint64 id = Reclamacoes::AdicionaReclamacao(f, QString::fromUtf8(ref), QString::fromUtf8(obra), hoje.addDays(-dias));
            const Reclamacoes::Reclamacao antes = *Reclamacoes::Le(f, id);
            Reclamacoes::Reclamacao depois = antes;
            depois.descricao = QStringLiteral("Fissura na parede");
            depois.dataconclusao = QString::fromUtf8(conclusao);
            Reclamacoes::Actualiza(f, antes, depois);
        };
        reclamacao("R1", "Escola Norte", 10, "");
        reclamacao("R2", "Pavilhão Municipal", 20, "05/03/2026");
        reclamacao("R2", "Pavilhão Municipal", 5, "");
    }
    // What the firm typed, the same in every language.
    const QStringList guardados = {QStringLiteral("Escola Norte"), QStringLiteral("Rui Teixeira"), QStringLiteral("Betonar a laje do piso 1"),
                                   QStringLiteral("Cofragem"), QStringLiteral("Armaduras"),
                                   QStringLiteral("Ana Lemos"), QStringLiteral("Verificar extintores"), QStringLiteral("Mensal"),
                                   QStringLiteral("Betões do Vale"), QStringLiteral("Pavilhão Municipal"), QStringLiteral("Viseu"),
                                   QStringLiteral("NE 12/2026"), QStringLiteral("Betão pronto"), QStringLiteral("30 dias"), QStringLiteral("Fissura na parede")};

    const float antes = IdiomaActual;
    TextosJanelas lidos;
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        const auto le = [&](const QString &correio, const QString &assunto, const QString &corpo, bool html) {
            QList<InspeccaoJanela::TextoMostrado> &textos = lidos[correio][idioma];
            if (!assunto.trimmed().isEmpty())
                textos.append({QStringLiteral("subject"), assunto.simplified(), true});
            for (const QString &l : correioLido(corpo, html))
                textos.append({QStringLiteral("body"), l, true});
        };

        // The weekly works report: a work with open tasks and late purchases, and one whose plan
        // cannot be read.
        const RelatorioObrasEmail::Obra obra{QStringLiteral("Escola Norte"), QString(), QStringLiteral("Rui Teixeira")};
        const std::vector<FuncoesPublicas::TarefaObra> tarefas = {{hoje, QStringLiteral("Betonar a laje do piso 1"), hoje.addDays(3), false}};
        RelatorioObrasEmail::Figuras f;
        f.atrasoConsultasCompras = 2;
        f.comprasAtrasadas = QStringLiteral("Cofragem; Armaduras; ");
        f.numConsultasAtrasadas = 1;
        f.consultasAtrasadas = QStringLiteral("Cofragem; ");
        f.comprasProximaSemana = QStringLiteral("Armaduras; ");
        f.ppcMedio = 80;
        f.ppcMedio6Semanas = 75;
        f.desvioPlanoActual = 4;
        f.diasParaTerminarPrazo = 30;
        RelatorioObrasEmail::Figuras nada;
        nada.atrasoConsultasCompras = 0;
        nada.numConsultasAtrasadas = 0;
        le(QStringLiteral("weekly works report"), FuncoesPublicas::AssuntoRelatorioObra(obra.obra),
           FuncoesPublicas::BlocoObra(obra, tarefas, f) + FuncoesPublicas::BlocoObra(obra, {}, nada), true);
        le(QStringLiteral("weekly works report, a plan that cannot be read"), FuncoesPublicas::AssuntoRelatorioGeralObras(),
           FuncoesPublicas::BlocoObra(obra, {}, {}), true);

        // The quality system's reports and the works under complaint.
        FuncoesPublicas::Contexto c(controlo, QString(), hoje);
        le(QStringLiteral("general report"), FuncoesPublicas::AssuntoRelatorioSemanal(), FuncoesPublicas::GeraRelatorioGeral(c), true);
        le(QStringLiteral("production report"), FuncoesPublicas::AssuntoRelatorioSemanal(),
           FuncoesPublicas::GeraRelatorioProducao(c, QString()), true);
        // The delay summary, which the program shows in a message: a body without a subject.
        le(QStringLiteral("delay summary"), QString(), FuncoesPublicas::TextoResumoAtraso(c, obra.obra), false);
        le(QStringLiteral("works under complaint"), FuncoesPublicas::AssuntoObrasEmReclamacao(),
           FuncoesPublicas::GeraHtmlReclamacoes(controlo, hoje), true);

        // The reminders of the quality tasks, of the system and of the works, one with a task to
        // do and one with none.
        ModeloCalendarioTarefas::Linha porFazer;
        porFazer.pessoa = QStringLiteral("Ana Lemos");
        porFazer.obra = QStringLiteral("Escola Norte");
        porFazer.definicao.acao = QStringLiteral("Verificar extintores");
        porFazer.definicao.cadencia = QStringLiteral("Mensal");
        porFazer.meses.fill(ModeloCalendarioTarefas::Estado::Planeado);
        ModeloCalendarioTarefas::Linha feita = porFazer;
        feita.pessoa = QStringLiteral("Rui Teixeira");
        feita.meses = {};
        ModeloCalendarioTarefas::Pessoas pessoas(2);
        pessoas[0].nome = QStringLiteral("Ana Lemos");
        pessoas[0].email = QStringLiteral("ana@firm.test");
        pessoas[1].nome = QStringLiteral("Rui Teixeira");
        pessoas[1].email = QStringLiteral("rui@firm.test");
        for (const bool obras : {false, true}) {
            QStringList semEndereco;
            for (const LembretesTarefas::Mensagem &m :
                 LembretesTarefas::Constroi({porFazer, feita}, obras, pessoas, LembretesTarefas::MesReferencia(hoje), semEndereco))
                le(QStringLiteral("quality tasks' reminder%1, %2").arg(obras ? QStringLiteral(" of the works") : QString(), m.nome),
                   m.assunto, m.corpo, false);
        }

        // A site's task reminder, of one site and of all.
        ListaTarefas::Lista lista;
        ListaTarefas::Tarefa t;
        t.obra = QStringLiteral("Escola Norte");
        t.data = hoje;
        t.descricao = QStringLiteral("Betonar a laje do piso 1");
        t.datalimite = hoje.addDays(-1);
        lista.tarefas.push_back(t);
        for (const LembreteTarefas::Modo modo : {LembreteTarefas::Modo::Obra, LembreteTarefas::Modo::VariasObras, LembreteTarefas::Modo::Todas}) {
            const LembreteTarefas::Mensagem m = LembreteTarefas::constroi(lista, modo, QString(), t.obra, QStringLiteral("rui@firm.test"), hoje);
            le(QStringLiteral("site tasks' reminder, mode %1").arg(int(modo)), m.assunto, m.html, true);
        }

        // A request for quotation: of a work's purchase, of a budget in tender and of neither.
        for (int caso = 0; caso < 3; ++caso) {
            PedidoCotacao::Pedido pedido;
            pedido.consultaDeObra = caso == 0;
            pedido.nomeObra = QStringLiteral("Escola Norte");
            if (caso == 1) {
                pedido.orcamentoNome = QStringLiteral("Pavilhão Municipal");
                pedido.orcamentoLocalidade = QStringLiteral("Viseu");
            }
            pedido.hoje = hoje;
            const RascunhoCorreio r = PedidoCotacao::Rascunho(pedido, {{QStringLiteral("Betões do Vale"), QStringLiteral("bv@firm.test")}});
            le(QStringLiteral("request for quotation %1").arg(caso), r.assunto, r.html, true);
        }

        // An order's notice, of a purchase and of a subcontract.
        for (const bool fornecedor : {true, false}) {
            AvisoEncomenda::Dados d;
            d.eFornecedor = fornecedor;
            d.contrato = !fornecedor;
            d.obra = QStringLiteral("Escola Norte");
            d.fornecedor = QStringLiteral("Betões do Vale");
            d.numero = QStringLiteral("NE 12/2026");
            d.valorEstimado = QStringLiteral("1 200,00");
            d.valorOrcamentado = QStringLiteral("1 350,00");
            d.simboloMoeda = QStringLiteral(" €");
            d.ne = {QStringLiteral("Escola Norte"), QStringLiteral("Betão pronto"), QStringLiteral("1 200,00"), QStringLiteral("NE 12/2026"),
                    QStringLiteral("30 dias"), QStringLiteral("30 dias"), QString(), QStringLiteral("18/03/2026"), QStringLiteral("Ana Lemos")};
            le(QStringLiteral("order's notice%1").arg(fornecedor ? QString() : QStringLiteral(", subcontract")), AvisoEncomenda::Assunto(d),
               AvisoEncomenda::Corpo(d), true);
        }
    }
    IdiomaActual = antes;
    Linguagens2::CarregaTextos();
    Lidos contagem;
    const QStringList falhas = textosEmPortugues(lidos, guardados, &contagem);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " texts:\n" << falhas.join(QLatin1Char('\n')).toStdString();
    for (const int idioma : {2, 3, 4})
        std::cout << "Mails' texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma) << " over "
                  << contagem.janelas.value(idioma) << " mails\n";
}
