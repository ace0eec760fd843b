/*
 * Compares the management reports and their mails with the text and recipients expected. The
 * fixture tests fill rows of works, delays or complaints, then generate a report directly or send
 * it and read back what ServidorSmtpFalso recorded. Sending needs that server's port in
 * CorreioSGQ::PortaServidor, and the works mails also need a source of figures given to
 * DefineFiguras; TearDown resets both, since they outlive a test. Questions and notices go through
 * scriptedHost: the expected messages are queued before the call, and drained() is checked after
 * it.
 */
#include "FixtureIndicadores.h"

#include "common/registos/EmailsGestao.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/registos/RelatoriosGestao.h"
#include "indicators/management/CorreioSGQ.h"
#include "indicators/management/ReclamacoesEmail.h"
#include "indicators/management/RelatorioObras.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "mail/ServidoresCorreio.h"
#include "quality/complaints/frmControleR1.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/Reclamacoes.h"
#include "support/Fixture.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

using namespace FuncoesPublicas;

// These pieces repeat the reports' markup character by character, because the results are compared
// as whole strings: one changed space or quote here fails several tests.
const QString kT80 = QStringLiteral("<table border='1' width='80%' cellspacing='0' align='center' face='Arial Narrow' font size='2'>");
const QString kC = QStringLiteral("<td align=center><font face='Arial Narrow' size='2'>");
const QString kE = QStringLiteral("</font></td>");
const QString kFundo = QStringLiteral("<div style='background-color:rgb(200,200,150);'><p>");

QString cabecalho()
{
    QString h = QStringLiteral("<tr>");
    // Seven headings, in the order in which linhaAB and linhaZ9 fill their cells.
    for (const char *t : {"Obra", "Desvio ao Planeamento", "Data de Atualização", "Nº dias para terminar o prazo", "Compras em atraso",
                          "VGN (%)", "PPC Médio"})
        h += QStringLiteral("<th align=center><font face='Arial Narrow' size='2'>") + QString::fromUtf8(t) + QStringLiteral("</font></th>");
    return h + QStringLiteral("</tr>");
}

// The messages the fake server took, quoted-printable undone.
QByteArray legivel(const ServidorSmtpFalso &s)
{
    QByteArray d = s.dados();
    // A line that ends in "=" is a soft break. It goes before the decoding, so that a piece of
    // text split over two lines is found whole when the tests search and count.
    d.replace("=\r\n", "");
    return QByteArray::fromPercentEncoding(d, '=');
}

// The RCPT addresses the fake server was given, in order.
QStringList destinatarios(const ServidorSmtpFalso &s)
{
    QStringList l;
    // The command is compared in upper case, but the address keeps the case it was sent in. mid(8)
    // skips the eight characters of "RCPT TO:". Repeated addresses stay in the list, so a second
    // mail to the same person shows.
    for (const QByteArray &c : s.comandos())
        if (c.toUpper().startsWith("RCPT TO:"))
            l << QString::fromLatin1(c.mid(8)).remove(QLatin1Char('<')).remove(QLatin1Char('>')).trimmed();
    return l;
}

// The control folder of the fixture with its configuration filled for the quality system's mails
// and the complaints file; the works and delay rows of each test on top.
class RelatoriosGestao : public FixtureIndicadores
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below write into the folder that it prepares.
        FixtureIndicadores::SetUp();
        EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes,
                                    pasta + EsquemaQualidade::NomeFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes));
        // The sending functions are called without a folder, so this setting has to point them to
        // the folder of the running test.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), pasta);
        db::Database c = db::Database::open(configuracao());
        // The purchasing field holds two addresses in one text, parted by a semicolon; the tests
        // expect each of them as a recipient of its own. The host is the local machine, and each
        // test that sends adds the port of its own fake server.
        c.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET smtp = ?, smtp_utilizador = ?, smtp_password = ?, RemetenteSGQ = ?, "
                                 "NomeRemetenteSGQ = ?, DestinatarioRelatorioGeral = ?, email_compras = ?, email_qualidade_nivel1 = ?"),
                  {QStringLiteral("127.0.0.1"), QStringLiteral("sgq"), QStringLiteral("segredo"), QStringLiteral("sgq@firm.test"),
                   QStringLiteral("Firma SGQ"), QStringLiteral("gestao@firm.test"), QStringLiteral("compras@firm.test; joana@x.pt"),
                   QStringLiteral("qualidade@firm.test")});
    }

    void TearDown() override
    {
        CorreioSGQ::PortaServidor = 0;
        // A function registered by a test may hold references to that test's local variables, so
        // it must not stay registered once the test is over. Clearing it also makes Disponivel()
        // false again for the next test.
        RelatorioObrasEmail::DefineFiguras({});
        FixtureIndicadores::TearDown();
    }

    // By default a work is active and under planning control, which the reports require. It starts
    // on 01/01/2025 with 30 days and 10 more of extension, so its term ends 40 days later, on
    // 10/02/2025: the date the reports show in brackets.
    void obra(const char *codigo, const char *dono, bool activa = true, bool planeada = true)
    {
        insere(QStringLiteral("Obras"), {{"obra", QString::fromUtf8(codigo)}, {"donoobra", QString::fromUtf8(dono)}, {"Estado", activa},
                                         {"controleplaneamento", planeada}, {"datainicio", QDate(2025, 1, 1)}, {"prazo", 30},
                                         {"prazoprorrogacao", 10}});
    }

    // A&B of Ana with a full delay row, Z9 of Rui with none, and the works neither report lists.
    void obrasDosRelatorios()
    {
        obra("A&B", "Ana");
        obra("Z9", "Rui");
        // Four works that must stay out, each for one reason: the code "OBRA", a blank code, not
        // being active, and not being under planning control.
        obra("OBRA", "Ana");
        obra(" ", "Ana");
        obra("C1", "Ana", false, true);
        obra("D1", "Ana", true, false);
        // In the report's "2 d (+4 d)" the 2 is desvioaoplanobase and the 4 is desvioaoplanoatual.
        // The ampersand in the code and the angle brackets in the preparation are there to show
        // the escaping.
        insere(QStringLiteral("registosatrasos"),
               {{"obra", "A&B"}, {"data", "03-02-2025"}, {"desvioaoplanoatual", 4}, {"desvioaoplanobase", 2},
                {"atrasoconsultascompras", 3}, {"nomedecomprasatrasadas", "x; y"}, {"nomedepreparacoesatrasadas", "p<1>"},
                {"diasparaterminarprazo", 12}, {"datadeatualizacao", QDate(2025, 2, 3)}});
        // The row under this special name carries the figure for all works. The reports show its 6
        // as the total of late purchases; they do not add up the works, of which only A&B has a
        // figure, 3.
        insere(QStringLiteral("registosatrasos"), {{"obra", "totaltodasasobras"}, {"data", "03-02-2025"}, {"desvioaoplanoatual", 0},
                                                   {"desvioaoplanobase", 0}, {"atrasoconsultascompras", 6}});
    }

    Contexto contexto() { return Contexto(pasta, QString(), Relogio::Hoje()); }

    // The 12 days are taken from the delay row, while the date in brackets is worked out from the
    // work's start and terms. The last two cells have no value to show and read "--".
    const QString linhaAB = QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>A&amp;B") + kE + kC
                            + QStringLiteral("2 d (+4 d)</font></td>") + kC + QStringLiteral("03/02/2025") + kE + kC
                            + QStringLiteral("12 d (10/02/2025)</font></td>") + kC + QStringLiteral("3") + kE + kC + QStringLiteral("--")
                            + kE + kC + QStringLiteral("--") + kE + QStringLiteral("</tr>");
    // Without a delay row the update date is an empty cell, while the other figures read "--". The
    // end of the term is "--" too, although the work has a start date and a term.
    const QString linhaZ9 = QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>Z9") + kE + kC + QStringLiteral("--") + kE + kC
                            + kE + kC + QStringLiteral("-- (--)</font></td>") + kC
                            + QStringLiteral("--") + kE + kC + QStringLiteral("--") + kE + kC + QStringLiteral("--") + kE
                            + QStringLiteral("</tr>");

    // Takes both lists as they should stand in the page, already escaped and with their breaks, so
    // that each test spells out that part itself.
    static QString listas(const QString &compras, const QString &preparacoes)
    {
        return kT80 + QStringLiteral("<tr><td align=left><font face='Arial Narrow' size='2'><b>Compras em Atraso: </b><br>") + compras
               + QStringLiteral("</font></td></tr></table>") + kT80
               + QStringLiteral("<tr><td align=left><font face='Arial Narrow' size='2'><b>Preparações por Executar: </b><br>")
               + preparacoes + QStringLiteral("</font></td></tr></table><br><br>");
    }
};

TEST_F(RelatoriosGestao, ProductionReportListsActivePlannedWorksEscapedWithTheirLists)
{
    obrasDosRelatorios();
    Contexto c = contexto();
    // In the lists a semicolon turns into a line break and the space after it stays. The escaping
    // must not touch those breaks, only the characters that came from the data.
    const QString inicio = kFundo + QStringLiteral("<font size='2' face='Arial'><b>RELATÓRIO DE PRODUÇÃO</b></body> <br>");
    // One director (case ignored): his work alone, no all-works line.
    EXPECT_EQ(GeraRelatorioProducao(c, QStringLiteral("ana")).toStdString(),
              QString(inicio + kT80 + cabecalho() + linhaAB + QStringLiteral("</table>") + listas(QStringLiteral("x<br> y"), QStringLiteral("p&lt;1&gt;")))
                  .toStdString());

    // Every work, headed by the all-works late purchases; a work without delay rows reads "--".
    IndAnoComprasAtrasadas.clear();
    // Each work has a table and lists of its own here, in contrast to the general report, which
    // puts the works in a single table.
    const QString todas = inicio + QStringLiteral("<br>") + kT80 + QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>")
                          + QStringLiteral("Total de compras em atraso: 6") + kE + QStringLiteral("</tr></table><br><br>") + kT80
                          + cabecalho() + linhaAB + QStringLiteral("</table>")
                          + listas(QStringLiteral("x<br> y"), QStringLiteral("p&lt;1&gt;")) + kT80 + cabecalho() + linhaZ9
                          + QStringLiteral("</table>") + listas(QStringLiteral("--"), QStringLiteral("--"));
    EXPECT_EQ(GeraRelatorioProducao(c, QString()).toStdString(), todas.toStdString());
    // The global was emptied before the call, so the 6 can only come from generating the report.
    EXPECT_EQ(IndAnoComprasAtrasadas, QStringLiteral("6"));
}

TEST_F(RelatoriosGestao, GeneralReportHoldsTheYearFiguresThenOneRowPerWork)
{
    obrasDosRelatorios();
    Contexto c = contexto();
    // This call has to come before the expected text is built: generating the report sets the
    // yearly globals, and the lines below read them.
    const QString html = GeraRelatorioGeral(c);
    // By default fim closes the cell and the row. The first two lines pass fecha instead, which
    // first closes the bracket around their second figure.
    const auto linha = [](const QString &rotulo, const QString &valor, const QString &fim = kE + QStringLiteral("</tr>")) -> QString {
        return QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>") + rotulo + QStringLiteral("</td>") + kC + valor + fim;
    };
    const QString fecha = QStringLiteral(")") + kE + QStringLiteral("</tr>");
    QString esperado = kFundo + QStringLiteral("<font size='2' face='Arial'><b>RELATÓRIO GERAL</b></body> ")
                       + QStringLiteral("<table border='1' width='50%' cellspacing='0' align='center' face='Arial Narrow' font size='2'>");
    esperado += linha(QStringLiteral("Total Obras Adjudicadas no Ano: "), IndAnoValorObrasAdjudicadas + QStringLiteral(" (") + NumObrasAdjudicadas, fecha);
    esperado += linha(QStringLiteral("Total Propostas no Ano: (/convites) "), NumPropostasApresentadas + QStringLiteral(" (") + NumPropostasConvite, fecha);
    esperado += linha(QStringLiteral("Nº de Exclusões no Ano: "), IndAnoExclusoes);
    esperado += linha(QStringLiteral("Melhoria de Classificação por Valia Técnica "), IndAnoMelhoriaValiaTecnica);
    esperado += linha(QStringLiteral("Total Faturação no Ano: "), IndAnoFaturacao);
    esperado += linha(QStringLiteral("Volume de Obras em Carteira: (") + IndAnoMesObrasCarteira + QStringLiteral(")"), IndAnoValorObrasCarteira);
    esperado += linha(QStringLiteral("Tempo de resposta a reclamações: "), IndAnoTempoReclamacoes);
    esperado += linha(QStringLiteral("Total de Horas de Formação do Ano: "), IndAnoHorasFormacao);
    // Both classifications and the late purchases are written out rather than read from the
    // globals, so a wrong value cannot appear on both sides and pass.
    esperado += linha(QStringLiteral("Classificação Qualidade: "), QStringLiteral("--"));
    esperado += linha(QStringLiteral("Classificação Segurança e Ambiente: "), QStringLiteral("--"));
    esperado += linha(QStringLiteral("VGN médio do ano: "), IndAnoVgn);
    esperado += linha(QStringLiteral("Total de compras em atraso: "), QStringLiteral("6"));
    // The production part of this report has neither the line for all works nor the lists of
    // purchases and preparations.
    esperado += QStringLiteral("</table>") + kFundo + QStringLiteral("<font size='2' face='Arial'><b>RELATÓRIO DE PRODUÇÃO</b></body> ")
                + kT80 + cabecalho() + linhaAB + linhaZ9 + QStringLiteral("</table>");
    EXPECT_EQ(html.toStdString(), esperado.toStdString());
    // Neither class has a value: both read "--", never "-1".
    EXPECT_EQ(IndAnoClassificacaoSeguranca, QStringLiteral("--"));
}

TEST_F(RelatoriosGestao, DelaySummaryShowsTheWorkAndTheAllWorksLatePurchases)
{
    obrasDosRelatorios();
    Contexto c = contexto();
    // The figures come from the same fields as in the report: 2 from desvioaoplanobase and 4 from
    // desvioaoplanoatual. The last line again takes the row for all works, so its 6 stands beside
    // this work's own 3.
    EXPECT_EQ(TextoResumoAtraso(c, QStringLiteral("A&B")).toStdString(),
              QStringLiteral("Atraso ao Plano Atual: 2 d (atual. em 03/02/2025)\r\n"
                             "Atraso do Plano Atual à data de conclusão contratual: 4 d\r\n\r\n"
                             "Dias para Terminar o Prazo: 12 d (10/02/2025)\r\n\r\nCompras em atraso: 3\r\n\r\nVGN: --\r\n\r\n"
                             "PPC médio: -- (sem.)\r\n\r\nTotal compras em atraso (todas as obras): 6")
                  .toStdString());
    // Through the delay buttons' service, in one message.
    ASSERT_TRUE(ResumoAtrasoDisponivel());
    // Only a part of the message is given. For a work without delay rows the summary has no update
    // date and no line about the contractual end: the "--" is followed at once by the days left.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Atraso ao Plano Atual: --\r\n\r\nDias"));
    FuncoesPublicas::MostraResumoAtraso(QStringLiteral("Z9"));
    EXPECT_TRUE(scriptedHost().drained());

    // A register that fails halfway through its reading: a message in place of the summary, and
    // the pointer back.
    db::Database::open(pasta + QStringLiteral("BREVANTIX.CCUSTOS"))
        .execute(fixtureDoor(), QStringLiteral("ALTER TABLE registosatrasos RENAME COLUMN ID TO IDANTIGO"));
    // The second argument is the place for the detail of the error. It is left empty here, so the
    // test depends on the fixed words and the work's code, not on how the database words its
    // failure.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6393).arg(QStringLiteral("A&B"), QString()));
    FuncoesPublicas::MostraResumoAtraso(QStringLiteral("A&B"));
    EXPECT_TRUE(scriptedHost().drained());
    // Qt keeps override cursors on a stack, so null means that each one set was taken off again,
    // on the failing path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The reports the works register asks for: a message in place of the report, which is empty.
    ASSERT_TRUE(::RelatoriosGestao::Disponivel());
    // The renamed column is still in place, so this report fails on the same register.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6960).arg(QString()));
    // The leading "::" is needed: inside this test the plain name RelatoriosGestao means the
    // fixture class, which hides the global one.
    EXPECT_TRUE(::RelatoriosGestao::Registados().producao(QString()).isEmpty());
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DesenhaBarraHtml, CountsTheCellsOfEachPart)
{
    // verdes and vermelhas are the numbers of cells in the first and last part. meio is the whole
    // middle part without its closing tag, arrow included.
    struct Caso
    {
        double q, r;
        int verdes;
        QString meio;
        int vermelhas;
    };
    const QString nb = QStringLiteral("&nbsp;");
    // The numbers fit three quarters of a cell per point. For 40 and 60 the outer parts have 30
    // cells each, and the gap of 20 gives 15, of which the arrow takes one and leaves 14. For 50
    // and 50 each side has 37.5, rounded to 38, and the middle is empty, without an arrow. Colour
    // and arrow of the middle depend on which argument is larger.
    const Caso casos[] = {
        {40, 60, 30, QStringLiteral("<span style='background:#D8F781'>") + nb.repeated(14) + QStringLiteral("<b>></b>"), 30},
        {60, 40, 30, QStringLiteral("<span style='background:#F7D358'><b><</b>") + nb.repeated(14), 30},
        {50, 50, 38, QStringLiteral("<span style='background:#D8F781'>"), 38},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DesenhaBarraHtml(c.q, c.r).toStdString(),
                  QString(QStringLiteral("<span style='background:#00FF00'>") + nb.repeated(c.verdes) + QStringLiteral("</span>") + c.meio
                   + QStringLiteral("</span><span style='background:#FF0000'>") + nb.repeated(c.vermelhas)
                   + QStringLiteral("</span>\t<br>"))
                      .toStdString())
            << c.q << "/" << c.r;
}

TEST(BlocoObra, ClosesTheListsAndListsOnlyOpenTasks)
{
    // Its labels come from the text table, in Portuguese.
    IdiomaActual = 1;
    // A plain TEST runs no fixture SetUp, so the texts have to be loaded here for the test to work
    // when it runs alone.
    Linguagens2::CarregaTextos();
    RelatorioObrasEmail::Figuras f;
    f.atrasoConsultasCompras = 2;
    // The lists arrive with "; " after the last item as well. In the block that ending becomes a
    // full stop, so "x; y; " reads "x; y.".
    f.comprasAtrasadas = QStringLiteral("x; y; ");
    // A count of zero gives a sentence saying that there are none, in place of a list.
    f.numConsultasAtrasadas = 0;
    f.comprasProximaSemana = QStringLiteral("Aço & Co; ");
    f.ppcMedio = 75;
    f.ppcMedio6Semanas = 50;
    f.desvioPlanoActual = 3;
    f.diasParaTerminarPrazo = 20;
    // The concluded task stands first on purpose: the open one is still expected with the number
    // 1, so the numbering counts the tasks listed and not their place in the vector.
    const std::vector<TarefaObra> tarefas = {{QDate(2025, 1, 2), QStringLiteral("Feita"), QDate(2025, 1, 9), true},
                                             {QDate(2025, 1, 3), QStringLiteral("Betonar <laje>"), QDate(2025, 2, 1), false}};
    const QString quebra = QStringLiteral("<br>\t<br>");
    const QString cabeca = kFundo + QStringLiteral("<font size='2' face='Arial'><b>Obra: O1</b> (Ana)</body>") + quebra
                           + QStringLiteral("</p></div><font size='2' face='Arial'>");
    EXPECT_EQ(BlocoObra({QStringLiteral("O1"), QString(), QStringLiteral("Ana")}, tarefas, f).toStdString(),
              QString(cabeca + QStringLiteral("<b>Tarefas a executar:</b> <br>1-(03/01/2025) Betonar &lt;laje&gt; (até 01/02/2025)") + quebra
               + QStringLiteral("<b>Compras em atraso:</b> x; y. ") + quebra + QStringLiteral("Não existem consultas em atraso") + quebra
               + QStringLiteral("<b>Compras próxima semana:</b> Aço &amp; Co.") + quebra
               + QStringLiteral("<b>PPC médio:</b> 75 % (PPC médio 6s:50%)") + quebra
               + QStringLiteral("<b>Dias de atraso:</b> 3d | Dias para Conclusão:20 d") + quebra)
                  .toStdString());
    // No plan: the one line in place of the purchase and planning lines; concluded tasks alone
    // leave the heading.
    EXPECT_EQ(BlocoObra({QStringLiteral("O1"), QString(), QStringLiteral("Ana")}, {tarefas[0]}, {}).toStdString(),
              QString(cabeca + QStringLiteral("<b>Tarefas a executar:</b> ") + quebra
               + QStringLiteral("Não foi possível obter ligação ao ficheiro Projet!<br>"))
                  .toStdString());
}

TEST_F(RelatoriosGestao, WorksEmailsMailDirectorsAsChosenAndAlwaysTheGeneralReport)
{
    obra("O1", "Ana");
    obra("O2", "Rui");
    // Neither mailed nor in the general report: not active, not under planning control.
    obra("O3", "Ana", false, true);
    obra("O4", "Rui", true, false);
    // The nome of this row matches the donoobra of a work; that is how a work leads to the address
    // of its director.
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", "ana@x.pt"}});
    insere(QStringLiteral("Responsaveis"), {{"nome", "Rui"}, {"email", "rui@x.pt"}});
    ASSERT_FALSE(RelatorioObrasEmail::Disponivel()) << "no figures, no sending";
    QStringList pedidas;
    // Notes each request for figures, so the test can check which works were asked for, in what
    // order and how often.
    RelatorioObrasEmail::DefineFiguras([&](const RelatorioObrasEmail::Obra &o, const QDate &) {
        pedidas << o.obra + QLatin1Char('/') + o.donoobra;
        RelatorioObrasEmail::Figuras f;
        f.atrasoConsultasCompras = 1;
        f.comprasAtrasadas = QStringLiteral("Aço; ");
        return f;
    });
    ASSERT_TRUE(RelatorioObrasEmail::Disponivel());
    struct Caso
    {
        // geral asks for the general report alone; confirma asks the user before each director's
        // mail. respostas holds the answers in the order of the works.
        bool geral, confirma;
        std::vector<MsgAnswer> respostas;
        QStringList esperados;
    };
    // The first case asks nothing although confirma is set, because no director is to be mailed.
    // In the second the No leaves out the director of O1 and the Yes mails the one of O2. In the
    // third both are mailed without a question. The general report goes to the two purchasing
    // addresses in each case.
    const Caso casos[] = {
        {true, true, {}, {QStringLiteral("compras@firm.test"), QStringLiteral("joana@x.pt")}},
        {false, true, {MsgAnswer::No, MsgAnswer::Yes},
         {QStringLiteral("rui@x.pt"), QStringLiteral("compras@firm.test"), QStringLiteral("joana@x.pt")}},
        {false, false, {},
         {QStringLiteral("ana@x.pt"), QStringLiteral("rui@x.pt"), QStringLiteral("compras@firm.test"), QStringLiteral("joana@x.pt")}},
    };
    for (const Caso &k : casos) {
        // A new server for each case starts with empty records. Its port is its own, so
        // PortaServidor has to be set again as well.
        ServidorSmtpFalso servidor;
        CorreioSGQ::PortaServidor = servidor.porta();
        pedidas.clear();
        for (MsgAnswer r : k.respostas)
            scriptedHost().expectMessage(r, QStringLiteral("Envia mensagem da obra |"));
        RelatorioObrasEmail::Envia(k.geral, k.confirma);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(destinatarios(servidor), k.esperados);
        // The figures of a work are fetched once per run, even when its director gets no mail,
        // since its block goes into the general report all the same.
        EXPECT_EQ(pedidas, QStringList({QStringLiteral("O1/Ana"), QStringLiteral("O2/Rui")}));
        // Every block is in the general report, whatever went to the directors, without the
        // directors' spacing.
        const QByteArray dados = legivel(servidor);
        // One copy is in the general report, a single message for both purchasing addresses, and
        // one more is in the director's mail if that was sent. After the No of the second case O1
        // is found once and O2 twice.
        EXPECT_EQ(dados.count("<b>Obra: O1</b>"), 1 + k.esperados.count(QStringLiteral("ana@x.pt"))) << dados.constData();
        EXPECT_EQ(dados.count("<b>Obra: O2</b>"), 1 + k.esperados.count(QStringLiteral("rui@x.pt")));
        EXPECT_TRUE(dados.contains("(Ana)</body><br></p>")) << "the general report loses the directors' spacing";
    }
}

// The sending asks and says nothing itself: the window asks before each director's mail and
// shows what came before each question first, so the user reads it all in the order it came.
TEST_F(RelatoriosGestao, WorksEmailsTellWhatCameBeforeEachQuestionInItsOrder)
{
    obra("O1", "Ana");
    obra("O2", "Rui");
    // The director has a row but a blank address, so the question is still asked and the failure
    // is told afterwards.
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", " "}});
    insere(QStringLiteral("Responsaveis"), {{"nome", "Rui"}, {"email", "rui@x.pt"}});
    RelatorioObrasEmail::DefineFiguras([](const RelatorioObrasEmail::Obra &, const QDate &) { return RelatorioObrasEmail::Figuras{}; });
    ServidorSmtpFalso servidor;
    CorreioSGQ::PortaServidor = servidor.porta();

    QStringList perguntas;
    // Keeps how many notices existed at the moment of each question, which gives the order of
    // notices and questions without any window.
    std::vector<std::size_t> avisosAntes;
    MsgBoxCentrada::Mensagens avisos;
    EnviaRelatorioObras(false, [&](const QString &pergunta) {
        perguntas << pergunta;
        avisosAntes.push_back(avisos.size());
        return true;
    }, avisos);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(perguntas, QStringList({QStringLiteral("Envia mensagem da obra |O1| para Ana?"),
                                      QStringLiteral("Envia mensagem da obra |O2| para Rui?")}));
    EXPECT_EQ(avisosAntes, (std::vector<std::size_t>{0, 1})) << "Ana's blank address is told before Rui is asked about";
    // Stops the test if there is no notice, because front() on an empty list is undefined.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos.front().texto.contains(QStringLiteral("diretor de obra"))) << avisos.front().texto.toStdString();

    // Through the works register's dialog, the same conversation in the same order.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("|O1| para Ana?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("diretor de obra"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("|O2| para Rui?"));
    RelatorioObrasEmail::Envia(false, true);
    EXPECT_TRUE(scriptedHost().drained());

    // The question in the user's language.
    IdiomaActual = 2;
    perguntas.clear();
    avisos.clear();
    // Refuses each mail, since from here on only the asking and its wording matter.
    const auto recusa = [&perguntas](const QString &pergunta) {
        perguntas << pergunta;
        return false;
    };
    EnviaRelatorioObras(true, recusa, avisos);
    EXPECT_TRUE(perguntas.isEmpty()) << "the general report alone asks nothing";
    EnviaRelatorioObras(false, recusa, avisos);
    // The language is a global shared with the tests that follow, so it is put back before the
    // check.
    IdiomaActual = 1;
    // value(0) gives an empty string when nothing was asked, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_EQ(perguntas.value(0), QStringLiteral("Send the message of site |O1| to Ana?"));
}

TEST_F(RelatoriosGestao, WorksEmailsWithoutPlannedWorksAskNothingAndStillSendTheGeneralReport)
{
    // The only work is not active. Its director has an address and the run is told to confirm, so
    // a question here would mean that the work was not filtered out.
    obra("O3", "Ana", false, true);
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", "ana@x.pt"}});
    RelatorioObrasEmail::DefineFiguras([](const RelatorioObrasEmail::Obra &, const QDate &) { return RelatorioObrasEmail::Figuras{}; });
    ServidorSmtpFalso servidor;
    CorreioSGQ::PortaServidor = servidor.porta();
    RelatorioObrasEmail::Envia(false, true);
    EXPECT_TRUE(scriptedHost().drained());
    // Looks at all messages shown, so that a notice nobody queued is caught and printed.
    EXPECT_TRUE(mensagensVistas().isEmpty()) << mensagensVistas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(destinatarios(servidor), QStringList({QStringLiteral("compras@firm.test"), QStringLiteral("joana@x.pt")}));
    EXPECT_FALSE(legivel(servidor).contains("<b>Obra: "));
}

TEST_F(RelatoriosGestao, WorksEmailsGoOnPastAFailingDirectorAndSayWhatFailed)
{
    obra("O1", "Ana");
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", "ana@x.pt"}});
    RelatorioObrasEmail::DefineFiguras([](const RelatorioObrasEmail::Obra &, const QDate &) { return RelatorioObrasEmail::Figuras{}; });
    ServidorSmtpFalso servidor;
    // The server refuses each recipient, so the general report is refused too. One message is
    // queued for the whole run.
    servidor.respostaDestinatario = "550 5.7.1 Relaying denied\r\n";
    CorreioSGQ::PortaServidor = servidor.porta();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6388));
    RelatorioObrasEmail::Envia(false, false);
    EXPECT_TRUE(scriptedHost().drained());
    const QString vista = mensagensVistas().join(QLatin1Char('\n'));
    EXPECT_TRUE(vista.contains(QStringLiteral("O1 (ana@x.pt)"))) << vista.toStdString();
    // The SMTP password set in SetUp must not reach the text the user sees.
    EXPECT_FALSE(vista.contains(QStringLiteral("segredo")));
    // A second recipient proves that the run went on after the refusal; the check also makes sure
    // that first() has something to return.
    ASSERT_GE(destinatarios(servidor).size(), 2);
    EXPECT_EQ(destinatarios(servidor).first(), QStringLiteral("ana@x.pt")) << "the director first, then the general report";
}

TEST_F(RelatoriosGestao, WeeklyReportsOfTheStartUpGoToTheGeneralPurchasingAndUnlistedDirectors)
{
    obra("O1", "Ana");
    obra("O2", "Joana");
    obra("O3", "Rui", false, true);
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana"}, {"email", "ana@x.pt"}});
    // The same address as in the purchasing list, but in capitals. The comparison ignores case, so
    // this director gets the purchasing mail and no second one.
    insere(QStringLiteral("Responsaveis"), {{"nome", "Joana"}, {"email", "JOANA@x.pt"}});
    insere(QStringLiteral("Responsaveis"), {{"nome", "Rui"}, {"email", "rui@x.pt"}});
    ServidorSmtpFalso servidor;
    CorreioSGQ::PortaServidor = servidor.porta();
    // As the start-up sends them: what the sending says shown once it is done.
    const auto envia = [] {
        MsgBoxCentrada::Mensagens avisos;
        const bool enviado = EnviaRelatoriosDaSemana(avisos);
        MsgBoxCentrada::MostraMensagens(avisos);
        return enviado;
    };
    EXPECT_TRUE(envia());
    // "ana@x.pt" is not inside "joana@x.pt"; Joana is listed among the purchasing addresses; Rui
    // directs no active work.
    EXPECT_EQ(destinatarios(servidor), QStringList({QStringLiteral("gestao@firm.test"), QStringLiteral("compras@firm.test"),
                                                    QStringLiteral("joana@x.pt"), QStringLiteral("ana@x.pt")}));

    // The refusal now comes at the sender, before a recipient is named. The result changes to
    // false, and one notice is expected for the whole run.
    ServidorSmtpFalso recusa;
    recusa.respostaRemetente = "550 5.7.1 Sender refused\r\n";
    CorreioSGQ::PortaServidor = recusa.porta();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6392));
    EXPECT_FALSE(envia());
    EXPECT_TRUE(scriptedHost().drained());
}

// A server that never answers held the start-up some 42 s per mail and said so in English. The
// whole run waits at most its bound: the first mail times out in the user's language, and the
// mails not yet tried once the bound is spent are named as not tried.
TEST_F(RelatoriosGestao, WeeklyReportsOfTheStartUpWaitOnASilentServerOnlyTheirBound)
{
    // The director of this work has no row in Responsaveis, which leaves two mails to send: the
    // general one and the purchasing one.
    obra("O1", "Ana");
    ServidorSmtpFalso mudo;
    // With an empty greeting the server takes the connection and says nothing, so the client sits
    // waiting for the first reply.
    mudo.saudacao.clear();
    CorreioSGQ::PortaServidor = mudo.porta();
    // The bound is a global, so the old value is kept and put back. The check in between is an
    // EXPECT, which does not leave the test when it fails, so the value is restored in that case
    // too.
    const int espera = EsperaRelatoriosSegundos;
    EsperaRelatoriosSegundos = 1;
    MsgBoxCentrada::Mensagens avisos;
    EXPECT_FALSE(EnviaRelatoriosDaSemana(avisos));
    EsperaRelatoriosSegundos = espera;
    // The failures of both mails are lines of a single notice.
    ASSERT_EQ(avisos.size(), 1u);
    const QString texto = avisos.front().texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("gestao@firm.test: ") + Linguagens2::Traduz(2405).arg(QStringLiteral("127.0.0.1"))))
        << texto.toStdString();
    // The first mail used up the whole second, so this one was not tried. Its line gives the
    // bound, 1, where the line of the first gives the host.
    EXPECT_TRUE(texto.contains(QStringLiteral("compras@firm.test; joana@x.pt: ") + Linguagens2::Traduz(2406).arg(1)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Timeout")));
}

TEST_F(RelatoriosGestao, ComplaintsMailListsOpenSitesWithTheirUnansweredComplaints)
{
    // The dates in the expected text rest on the fixture's clock standing at 10/02/2025: ten days
    // before it is 31/01/2025, twenty days before it 21/01/2025.
    const QDate hoje = Relogio::Hoje();
    {
        // The block closes the database before GeraHtmlReclamacoes opens the same folder by
        // itself.
        db::Database f = Reclamacoes::Abre(pasta);
        const auto reclamacao = [&](const char *ref, const char *obra, const QDate &dia, const char *descricao,
                                    std::optional<QDate> comunicada, const char *conclusao, int nc) {
            // Adding a complaint takes only the reference, the work and the day. The other fields
            // go in through Actualiza, which gets the record as read and as it should become, so
            // both copies are needed.
            const qint64 id = Reclamacoes::AdicionaReclamacao(f, QString::fromUtf8(ref), QString::fromUtf8(obra), dia);
            const Reclamacoes::Reclamacao antes = *Reclamacoes::Le(f, id);
            Reclamacoes::Reclamacao depois = antes;
            depois.descricao = QString::fromUtf8(descricao);
            depois.datacomunicacao = comunicada;
            depois.dataconclusao = QString::fromUtf8(conclusao);
            depois.naoconformidade = nc;
            Reclamacoes::Actualiza(f, antes, depois);
        };
        reclamacao("R1", "Uma & só", hoje.addDays(-10), "Fissura", std::nullopt, "", 0);
        // A conclusion date without a communication date makes the complaint suspended: it is
        // still listed and counted as open. The 1 at the end gives the "(N/C)" mark.
        reclamacao("R2", "Duas", hoje.addDays(-20), "Ruído", std::nullopt, "05/02/2025", 1);
        reclamacao("R2", "Duas", hoje.addDays(-5), "Pó\r\nna entrada", std::nullopt, "", 0);
        reclamacao("R2", "Duas", hoje.addDays(-30), "Respondida", hoje.addDays(-25), "01/01/2025", 0);
        reclamacao("R3", "Fechada", hoje.addDays(-30), "Antiga", hoje.addDays(-28), "01/01/2025", 0);
    }
    const QString html = GeraHtmlReclamacoes(pasta, hoje);
    QString resumo;
    {
        db::Database f = Reclamacoes::Abre(pasta);
        // The heading is taken from the same functions the complaints data offers, so this test
        // checks where it stands in the mail and not how the average is worked out.
        resumo = Reclamacoes::TextoTempoMedio(Reclamacoes::MediaPonderada(Reclamacoes::AteMes(f, hoje), hoje));
    }
    // The second site counts two open complaints, but its average is 5 days, the age of the one
    // still running; with the suspended one, 20 days old, it would be 12.5. The line break inside
    // a description is expected as a bar and a space, which keeps each complaint on one line.
    const QString esperado =
        QStringLiteral("<font size='2' face='Arial'><div style='color:red;'><b>OBRAS EM RECLAMAÇÃO: <br>") + resumo
        + QStringLiteral("</b></div>")
        + QStringLiteral("<br><br><b>R1-Uma &amp; só: 1 reclamação aberta. Tempo médio das reclamações abertas = <b>10</b> dias.</b>")
        + QStringLiteral("<br>&nbsp&nbsp&nbsp 31/01/2025: Fissura")
        + QStringLiteral("<br><br><b>R2-Duas: 2 reclamações abertas. Tempo médio das reclamações abertas = <b>");
    // The answered complaint and the site with none open are not listed.
    EXPECT_EQ(html.toStdString(),
              QString(esperado + QStringLiteral("5</b> dias.</b>")
                      + QStringLiteral("<br>&nbsp&nbsp&nbsp(N/C) 21/01/2025: Ruído <b>(reclamação suspensa)</b>")
                      + QStringLiteral("<br>&nbsp&nbsp&nbsp 05/02/2025: Pó| na entrada")
                      + QStringLiteral("<br><br>(Email enviado pelo sistema Brevantix.)"))
                  .toStdString());

    // The complaints list's button sends it, and says so only once it went.
    frmControleR1 lista;
    // The click handler is called directly and would run even for a disabled button, so the state
    // of the button is checked on its own.
    ASSERT_TRUE(lista.UserControl11->isEnabled());
    ServidorSmtpFalso servidor;
    CorreioSGQ::PortaServidor = servidor.porta();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Email enviado."));
    lista.UserControl11_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(destinatarios(servidor), QStringList({QStringLiteral("qualidade@firm.test")}));

    // Drops the messages of the first click. Its "Email enviado." would otherwise still be among
    // those seen and make the last check fail.
    scriptedHost().reset();
    ServidorSmtpFalso recusa;
    // The server refuses the recipient: the notice has to name the address, and the words for a
    // sent mail must not appear.
    recusa.respostaDestinatario = "550 5.1.1 No such user\r\n";
    CorreioSGQ::PortaServidor = recusa.porta();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("qualidade@firm.test"));
    lista.UserControl11_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(mensagensVistas().join(QLatin1Char('\n')).contains(QStringLiteral("Email enviado.")));
}

} // namespace
