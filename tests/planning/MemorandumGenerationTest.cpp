#include "budget/FixtureOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/memorandum/MemoriaDescritiva.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "platform/office/PlanSession.h"
#include "platform/shell/Shell.h"
#include "support/DocxChecks.h"
#include "support/PlanoMemoria.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace memoria_geracao {

using memorandum::AtribuicaoMD;
using memorandum::TarefaMD;
using ui::MsgAnswer;

using planomemoria::tarefa;
using SinkGravado = planomemoria::DocumentosGuardados;

TarefaMD artigo(int id, const char *nome, const char *quantidade, const char *unidade, qint64 minutos)
{
    TarefaMD t = tarefa(id, nome, 3, "Cofragem");
    t.marca = QStringLiteral("brevantix");
    t.quantidade = QString::fromUtf8(quantidade);
    t.unidade = QString::fromUtf8(unidade);
    t.duracao = minutos;
    return t;
}

// Phase A with the formwork team (a carpenter, a crane, two activities of the budget under it, one
// with no quantity), phase B with the same team again, a blank row and a milestone.
memorandum::FotografiaPlano planoComFases()
{
    memorandum::FotografiaPlano p;
    p.linhas.resize(9);
    p.linhas[1] = tarefa(1, "Fase A", 1, "", 1);
    p.linhas[2] = tarefa(2, "Cofragem", 2, "Fase A", 1);
    p.linhas[2].equipa = QStringLiteral("Cofragem");
    p.linhas[2].rendimento = QStringLiteral("10 m2/h");
    p.linhas[2].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Carpinteiro"), 2},
                               AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Grua"), 0.5},
                               AtribuicaoMD{QStringLiteral("c"), QStringLiteral("Painéis"), 1}};
    p.linhas[3] = artigo(3, "Cofragem de lajes", "12,5", "m2", 960);
    p.linhas[4] = artigo(4, "Sem quantidade", "0", "m2", 960);
    // row 5 blank: the activity list goes on past it
    p.linhas[6] = artigo(6, "Cofragem de vigas", "3", "m", 14400);
    p.linhas[7] = tarefa(7, "Fase B", 1, "", 2);
    p.linhas[8] = p.linhas[2];
    p.linhas[8].id = 8;
    p.linhas[8].nomePai = QStringLiteral("Fase B");
    p.linhas[8].fase = 2;
    p.linhas[8].inicio = QDateTime(QDate(2025, 5, 5), QTime(8, 0));
    p.linhas[8].fim = QDateTime(QDate(2025, 5, 9), QTime(17, 0));
    return p;
}

struct Corrida
{
    SinkGravado sink;
    memorandum::ResultadoMD resultado;
    QStringList perguntas;
    QStringList mensagens;
    QString texto;        // the first document's paragraphs
    QStringList tabelas;  // its tables' rows, "cell | cell", a blank line between tables
    QString execucao;     // the method statement's paragraphs: numbered ones after "#", bold runs in [ ], underlined in _ _
    QString plano;        // the works plan document's paragraphs, bold runs in [ ]
    QStringList passos;   // the progress's captions, in their order
};

QString marcado(const QString &caminho)
{
    QStringList linhas;
    for (const docxcheck::Paragraph &p : docxcheck::paragraphs(caminho)) {
        QString l = p.text;
        if (!p.underlinedText.isEmpty())
            l.replace(p.underlinedText, QLatin1Char('_') + p.underlinedText + QLatin1Char('_'));
        if (!p.boldText.isEmpty())
            l.replace(p.boldText, QLatin1Char('[') + p.boldText + QLatin1Char(']'));
        linhas << (p.numbered ? QStringLiteral("#") : QString()) + l;
    }
    return linhas.join(QLatin1Char('\n'));
}

// Rates read as a Portuguese machine shows them, whatever the machine's own settings, and the
// memorandum's own words in the program's Portuguese.
struct RegiaoPortuguesa
{
    explicit RegiaoPortuguesa(int idioma = 1)
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
    }
    ~RegiaoPortuguesa()
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    }
};

Corrida corre(const memorandum::FotografiaPlano &plano, bool continuar = true, int pararNoPasso = -1,
               std::deque<int> sorteios = {1, 3, 2}, int idioma = 1)
{
    const RegiaoPortuguesa regiao(idioma);
    Corrida c;
    int passos = 0;
    memorandum::InteraccaoMD io;
    io.passo = [&](const QString &legenda, int, int) {
        c.passos << legenda;
        return pararNoPasso < 0 || ++passos < pararNoPasso;
    };
    io.continuar = [&](const QString &p) {
        c.perguntas << p;
        return continuar;
    };
    io.mensagem = [&](const QString &m) { c.mensagens << m; };
    io.sorteio = [&] {
        const int v = sorteios.empty() ? 1 : sorteios.front();
        if (!sorteios.empty())
            sorteios.pop_front();
        return v;
    };
    memorandum::MemoriaDescritiva memoria(plano, c.sink, io);
    c.resultado = memoria.executa();
    TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("1.docx"));
    EXPECT_EQ(c.sink.documentos.size(), c.resultado.paradoSemArtigos ? 1u : 3u);
    EXPECT_TRUE(c.sink.documentos.front()->save(caminho));
    if (c.sink.documentos.size() > 2) {
        const QString segundo = pasta.path(QStringLiteral("2.docx"));
        EXPECT_TRUE(c.sink.documentos[1]->save(segundo));
        EXPECT_EQ(docxcheck::packageProblems(segundo), QStringList());
        c.execucao = marcado(segundo);
        const QString terceiro = pasta.path(QStringLiteral("3.docx"));
        EXPECT_TRUE(c.sink.documentos[2]->save(terceiro));
        c.plano = marcado(terceiro);
    }
    c.texto = docxcheck::text(caminho);
    pugi::xml_document doc;
    const QByteArray xml = docxcheck::part(caminho, "word/document.xml");
    EXPECT_TRUE(doc.load_buffer(xml.constData(), std::size_t(xml.size())));
    for (pugi::xml_node t : doc.document_element().child("w:body").children("w:tbl")) {
        for (pugi::xml_node tr : t.children("w:tr")) {
            QStringList celulas;
            for (pugi::xml_node tc : tr.children("w:tc"))
                celulas << QString::fromUtf8(tc.child("w:p").child("w:r").child("w:t").text().as_string());
            c.tabelas << celulas.join(QStringLiteral(" | "));
        }
        c.tabelas << QString();
    }
    return c;
}

TEST(MemorandumGenerationTest, RatesAndTeamsWithTheirPhasesCompositionAndActivities)
{
    const Corrida c = corre(planoComFases());
    EXPECT_TRUE(c.perguntas.isEmpty());
    ASSERT_EQ(c.mensagens.size(), 1);
    EXPECT_EQ(c.mensagens.front(), QStringLiteral("O projeto contém 2 fases.\r\n1: Fase A\r\n2: Fase B"));
    EXPECT_EQ(c.resultado.numeroFases, 2);
    EXPECT_FALSE(c.resultado.interrompido);

    const QString esperado = QStringLiteral(
        " \nEQUIPAS E RENDIMENTOS\n\n\nNo dimensionamento das equipas foram utilizados os seguintes rendimentos padrão: \n\n"
        "Cofragem: 10 m2/h\nCofragem: 10 m2/h\n"
        // phase A: the team's heading, its phase, its period, its composition
        "\nEQUIPA Cofragem\nFase A\nEsta equipa entrará em obra em 03/03/2025 e permanecerá até 07/03/2025.\n"
        "Constituição da Equipa:\n\nTarefa: Cofragem\nRendimento padrão: 10 m2/h\nFase A\nConstituição da Equipa:\n"
        "\nTrabalhos atribuídos e Rendimentos:\n"
        // phase B: the same team under its own phase, without its heading and task lines
        "\nFase B\nOs trabalhos desta equipa decorrerão entre 05/05/2025 e 09/05/2025.\nConstituição da Equipa:\n"
        "Fase B\nConstituição da Equipa:\n");
    EXPECT_EQ(c.texto, esperado) << qPrintable(c.texto);
    EXPECT_EQ(c.tabelas, (QStringList{QStringLiteral("Recursos Humanos | Quantidade"), QStringLiteral("Carpinteiro | 2"),
                                      QStringLiteral("Equipamento | Quantidade"), QStringLiteral("Grua | 0,5"), QString(),
                                      QStringLiteral("Atividade | Rendimento"), QStringLiteral("Cofragem de lajes | 6,25 m2/dia"),
                                      // 3 m in 30 days: 0,1 a day, too little to show
                                      QStringLiteral("Cofragem de vigas | "), QString(),
                                      QStringLiteral("Recursos Humanos | Quantidade"), QStringLiteral("Carpinteiro | 2"),
                                      QStringLiteral("Equipamento | Quantidade"), QStringLiteral("Grua | 0,5"), QString()}));
}

TEST(MemorandumGenerationTest, EquipmentAloneHasItsHeaderInTheFirstRowAndATeamWithoutResourcesNoComposition)
{
    memorandum::FotografiaPlano p;
    p.linhas.resize(4);
    p.linhas[1] = tarefa(1, "Escavação", 1, "");
    p.linhas[1].equipa = QStringLiteral("Movimento de terras");
    p.linhas[1].atribuicoes = {AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Retroescavadora"), 1}};
    p.linhas[2] = artigo(2, "Escavação geral", "100", "m3", 0);
    p.linhas[3] = tarefa(3, "Pinturas", 1, "");
    p.linhas[3].equipa = QStringLiteral("Pintores");
    const Corrida c = corre(p);
    EXPECT_EQ(c.tabelas, (QStringList{QStringLiteral("Equipamento | Quantidade"), QStringLiteral("Retroescavadora | 1"), QString(),
                                      QStringLiteral("Atividade | Rendimento"), QStringLiteral("Escavação geral | "), QString()}));
    EXPECT_TRUE(c.texto.contains(QStringLiteral("EQUIPA Pintores\nOs trabalhos desta equipa decorrerão entre")));
    EXPECT_FALSE(c.texto.section(QStringLiteral("EQUIPA Pintores"), 1).contains(QStringLiteral("Constituição")));
}

TEST(MemorandumGenerationTest, WithoutBudgetTasksNoEndsAfterTheRatesAndAnInterruptionLeavesTheTeamsOut)
{
    memorandum::FotografiaPlano p = planoComFases();
    for (TarefaMD &t : p.linhas)
        t.marca.clear();
    Corrida c = corre(p, false);
    ASSERT_EQ(c.perguntas.size(), 1);
    EXPECT_TRUE(c.perguntas.front().startsWith(QStringLiteral("Não existem artigos")));
    EXPECT_TRUE(c.resultado.paradoSemArtigos);
    EXPECT_TRUE(c.mensagens.isEmpty());
    EXPECT_TRUE(c.texto.startsWith(QStringLiteral("\nEQUIPAS E RENDIMENTOS")));
    EXPECT_FALSE(c.texto.contains(QStringLiteral("EQUIPA Cofragem")));

    // Esc on the first pass of the teams: the later documents keep their headings and nothing more.
    c = corre(planoComFases(), true, 9);
    EXPECT_TRUE(c.resultado.interrompido);
    EXPECT_TRUE(c.texto.contains(QStringLiteral("Cofragem: 10 m2/h")));
    EXPECT_FALSE(c.texto.contains(QStringLiteral("EQUIPA Cofragem")));
    EXPECT_EQ(c.execucao, QStringLiteral(" \n\n[MODO DE EXECUÇÃO DA OBRA]\n\n"));
    EXPECT_TRUE(c.plano.contains(QStringLiteral("[ATIVIDADES CRÍTICAS]")));
}

TEST(MemorandumGenerationTest, AnEmptyPlanWritesTheHeadingAndAsksAboutBudgetTasks)
{
    const Corrida c = corre(memorandum::FotografiaPlano{});
    EXPECT_EQ(c.perguntas.size(), 1);
    EXPECT_EQ(c.texto, QStringLiteral(" \nEQUIPAS E RENDIMENTOS\n\n\nNo dimensionamento das equipas foram utilizados os seguintes "
                                      "rendimentos padrão: \n\n"));
}

// The method statement: one section per selected task with its heading, dates, text, duration and
// start week, criticality or slack, team and resources.
memorandum::FotografiaPlano planoExecucao(const TempDir &pasta)
{
    memorandum::FotografiaPlano p;
    p.pasta = pasta.path();
    p.inicioProjecto = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
    const QString md = pasta.path(QStringLiteral("MD"));
    QDir().mkpath(md);
    docxcheck::writeTaskText(QDir(md).filePath(QStringLiteral("01-Betão.docx")), QStringLiteral("Betão"));
    // Another task's key: a different case is another key.
    docxcheck::writeTaskText(QDir(md).filePath(QStringLiteral("02-betão.docx")), QStringLiteral("Outro"));
    docxcheck::writeTaskText(QDir(md).filePath(QStringLiteral("CRIADO-Acabamentos.docx")), QStringLiteral("Original"));
    docxcheck::writeTaskText(QDir(md).filePath(QStringLiteral("CRIADO-Acabamentos - alterado.docx")), QStringLiteral("Alterado"));
    p.linhas.resize(9);
    p.linhas[1] = tarefa(1, "Estrutura", 1, "");
    p.linhas[1].resumo = true;
    p.linhas[1].duracao = 4800;
    p.linhas[1].folga = 0;
    p.linhas[1].fim = QDateTime(QDate(2025, 3, 14), QTime(17, 0));
    p.linhas[2] = tarefa(2, "Betão armado", 2, "Estrutura");
    p.linhas[2].chave = QStringLiteral(" Betão");
    p.linhas[2].duracao = 960;
    p.linhas[2].folga = 480;
    p.linhas[2].inicio = QDateTime(QDate(2025, 3, 10), QTime(8, 0));
    p.linhas[2].fim = QDateTime(QDate(2025, 3, 11), QTime(17, 0));
    p.linhas[2].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Pedreiro"), 2},
                               AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Grua"), 0.5},
                               AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Servente"), 1}};
    // row 3 blank
    p.linhas[4] = tarefa(4, "Vistoria", 1, "");
    p.linhas[4].duracao = 0;
    p.linhas[4].marco = true;
    p.linhas[4].chave = QStringLiteral("Betão");
    p.linhas[5] = tarefa(5, "Acabamentos", 3, "Betão armado");
    p.linhas[5].chave = QStringLiteral("Acabamentos");
    p.linhas[5].duracao = 480;
    p.linhas[5].inicio = QDateTime(QDate(2025, 3, 2), QTime(8, 0));
    p.linhas[6] = tarefa(6, "Reboco", 2, "Estrutura");
    p.linhas[6].tipoRecursos = QStringLiteral("m");
    p.linhas[7] = tarefa(7, "Limpeza", 2, "Estrutura");
    p.linhas[7].tipoRecursos = QStringLiteral("m;e");
    p.linhas[7].folga = 4800;
    p.linhas[7].inicio = QDateTime(QDate(2025, 3, 10), QTime(7, 0));
    p.linhas[7].fim = QDateTime(QDate(2025, 3, 14), QTime(17, 0));
    p.linhas[7].atribuicoes = {AtribuicaoMD{QStringLiteral("c"), QStringLiteral("Sacos"), 3},
                               AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Servente"), 0}};
    p.linhas[8] = tarefa(8, "Cofragem", 2, "Estrutura");
    p.linhas[8].resumo = true;
    p.linhas[8].folga = 0;
    p.linhas[8].equipa = QStringLiteral("Cofragem");
    p.linhas[8].tipoRecursos = QStringLiteral("m");
    p.linhas[8].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Carpinteiro"), 2}};
    return p;
}

TEST(MemorandumGenerationTest, MethodStatementWritesASectionForEachSelectedTask)
{
    TempDir pasta;
    // One draw for the team's period in the teams document, then four for each section.
    const Corrida c = corre(planoExecucao(pasta), true, -1, {1, 1, 1, 1, 1, 2, 1, 3, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1});
    EXPECT_TRUE(c.resultado.textosEmFalta.isEmpty());
    const QString esperado = QStringLiteral(
        " \n\n[MODO DE EXECUÇÃO DA OBRA]\n\n"
        // a level-1 summary: a numbered heading; no assignment, so neither criticality nor resources
        "#_[Estrutura]_\n(de 03/03/2025 a 14/03/2025)\n\n"
        "Esta atividade tem uma duração prevista de 10 dias úteis e será iniciada na 1ª semana da empreitada.\n\n\n"
        // its text found by the key without its leading blank; one working day of slack; labour
        // and equipment in assignment order, the equipment's intro once
        "_Betão armado_\n(de 10/03/2025 a 11/03/2025)\n\n"
        "Betão com estilo \n#Primeiro passo\n#Segundo passo\n\n\n"
        "Esta atividade terá início na 2ª semana e tem uma duração prevista de 2 dias úteis.\n\n"
        "A folga total da tarefa é de 1 dia útil.\n"
        "Para a execução desta atividade serão ainda incorporados os seguintes recursos:\n"
        "2 Pedreiro; \nOs equipamentos a utilizar serão os seguintes:\n0,5 Grua; 1 Servente; \n\n"
        // the milestone and the "m" task without assignments get none; the changed text stands in
        // for the text; a start a day before the project's is week 0
        "_Acabamentos_\n(de 02/03/2025 a 07/03/2025)\n\n"
        "Alterado com estilo \n#Primeiro passo\n#Segundo passo\n\n\n"
        "Com início na 0ª semana, esta atividade tem uma duração prevista de 1 dia útil.\n\n\n"
        // ten days of slack say nothing; nor do resources of other kinds or without units; 6 days
        // and 23 hours after the start is still week 1
        "_Limpeza_\n(de 10/03/2025 a 14/03/2025)\n\n"
        "Esta atividade tem uma duração prevista de 5 dias úteis e será iniciada na 1ª semana da empreitada.\n\n\n"
        // a level-2 summary without a phase is no heading; a summary is never called critical
        "_Cofragem_\n(de 03/03/2025 a 07/03/2025)\n\n"
        "Esta atividade tem uma duração prevista de 5 dias úteis e será iniciada na 1ª semana da empreitada.\n\n"
        "A Equipa afeta à atividade é a equipa Cofragem\n\n"
        "Para a execução desta atividade serão incorporados os seguintes recursos:\n2 Carpinteiro; \n\n");
    EXPECT_EQ(c.execucao, esperado) << qPrintable(c.execucao);
}

TEST(MemorandumGenerationTest, MethodStatementSentencesFollowTheirDrawsAndTheSlack)
{
    TempDir pasta;
    struct Caso
    {
        qint64 folga;
        int sorteio;
        const char *frase; // empty: none
    };
    const Caso casos[] = {
        {0, 1, "Trata-se de uma atividade crítica, pelo que será monitorizada ao longo da sua execução, reforçando-se a equipa caso "
               "se torne necessário."},
        {0, 2, "A atividade é crítica, pelo que os recursos poderão vir a ser reforçados em caso de atraso na sua execução."},
        {0, 3, "Esta tarefa é crítica, ficando por isso sujeita a monitorização de controle."},
        {960, 1, "Esta tarefa tem uma folga total de 2 dias úteis."},
        {-480, 3, "A folga total desta atividade é de -1 dias úteis."},
        {4320, 2, "A folga total da tarefa é de 9 dias úteis."},
        {4800, 1, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.folga);
        memorandum::FotografiaPlano p;
        p.pasta = pasta.path();
        p.inicioProjecto = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
        p.linhas.resize(2);
        p.linhas[1] = tarefa(1, "Alvenaria", 2, "");
        p.linhas[1].folga = k.folga;
        p.linhas[1].tipoRecursos = QStringLiteral("m");
        p.linhas[1].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Pedreiro"), 1}};
        // the float's draw is the fourth; with draw 3 the task's wording is the third one everywhere
        const int v = k.sorteio;
        const Corrida c = corre(p, true, -1, {v, v, v, v});
        const QString frase = QString::fromUtf8(k.frase);
        if (frase.isEmpty())
            EXPECT_FALSE(c.execucao.contains(QStringLiteral("folga")) || c.execucao.contains(QStringLiteral("crítica")));
        else
            EXPECT_TRUE(c.execucao.contains(QLatin1Char('\n') + frase + QLatin1Char('\n'))) << qPrintable(c.execucao);
    }
}

TEST(MemorandumGenerationTest, ATextGoesOnlyWithTheLowestPhaseAndOneThatCannotBeReadIsNamed)
{
    TempDir pasta;
    memorandum::FotografiaPlano p = planoComFases();
    p.pasta = pasta.path();
    const QString md = pasta.path(QStringLiteral("MD"));
    QDir().mkpath(md);
    docxcheck::writeTaskText(QDir(md).filePath(QStringLiteral("01-Cofragem.docx")), QStringLiteral("Cofragem"));
    for (TarefaMD &t : p.linhas)
        if (t.nome == QLatin1String("Cofragem"))
            t.chave = QStringLiteral("Cofragem");
    p.linhas[7].chave = QStringLiteral("Roto");
    p.linhas[7].resumo = true;
    QFile roto(QDir(md).filePath(QStringLiteral("CRIADO-Roto.docx")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("not a word-processing file");
    roto.close();

    const Corrida c = corre(p);
    EXPECT_EQ(c.execucao.count(QStringLiteral("Cofragem com estilo")), 1);
    EXPECT_LT(c.execucao.indexOf(QStringLiteral("Cofragem com estilo")), c.execucao.indexOf(QStringLiteral("Fase B")));
    EXPECT_EQ(c.resultado.textosEmFalta, QStringList{QStringLiteral("CRIADO-Roto.docx")});
    // The section of the task whose text could not be read goes on.
    EXPECT_TRUE(c.execucao.contains(QStringLiteral("#_[Fase B]_\n(de 03/03/2025 a 07/03/2025)\n\n\nEsta atividade")))
        << qPrintable(c.execucao);
}

TEST(MemorandumGenerationTest, TheVariantDrawIsOneToThree)
{
    for (int i = 0; i < 200; ++i) {
        const int v = memorandum::sorteioVariante();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
    }
}

// The works plan document: staff, labour and equipment by their marks and listing values, the
// rates again, and the critical activities in their three forms.
memorandum::FotografiaPlano planoCritico()
{
    memorandum::FotografiaPlano p;
    p.recursos = {{QStringLiteral("Diretor de obra"), QStringLiteral("t"), 1}, {QStringLiteral("Encarregado"), QStringLiteral("T"), 1},
                  {QStringLiteral("Topógrafo"), QStringLiteral("t"), 0},       {QStringLiteral("Pedreiro"), QStringLiteral("m"), 2},
                  {QStringLiteral("Grua"), QStringLiteral("e"), 1},            {QStringLiteral("Aço"), QStringLiteral("c"), 1}};
    p.linhas.resize(8);
    p.linhas[1] = tarefa(1, "Estrutura", 1, "");
    p.linhas[1].folga = 0;
    p.linhas[1].rendimento = QStringLiteral("1 piso/semana");
    p.linhas[2] = tarefa(2, "Pilares", 2, "Estrutura");
    p.linhas[2].folga = 0;
    p.linhas[3] = artigo(3, "Betão C30/37", "10", "m3", 960);
    p.linhas[3].folga = 0;
    p.linhas[3].numeroArtigo = QStringLiteral("3.1.2");
    p.linhas[4] = tarefa(4, "Lajes", 3, "Estrutura");
    p.linhas[4].folga = 0;
    p.linhas[5] = tarefa(5, "Cobertura", 2, "Estrutura");
    p.linhas[5].folga = -480; // late: not critical here
    p.linhas[6] = tarefa(6, "Vistoria", 1, "");
    p.linhas[6].folga = 0;
    p.linhas[6].duracao = 0; // a milestone
    p.linhas[7] = tarefa(7, "Limpeza", 1, "");
    p.linhas[7].folga = 0;
    return p;
}

TEST(MemorandumGenerationTest, WorksPlanListsStaffLabourEquipmentAndCriticalActivities)
{
    const Corrida c = corre(planoCritico());
    EXPECT_EQ(c.resultado.graficosEmFalta, (QStringList{QStringLiteral("4.2-Grafico MO"), QStringLiteral("6.1-EQ-semanal"),
                                                        QStringLiteral("1.5-Tarefas e Artigos Críticos")}));
    const QString esperado = QStringLiteral(
        " \n\n[MEMÓRIA DO PLANO DE TRABALHOS]\n\n\n\n[RECURSOS HUMANOS]\n\n\n\n"
        "A Equipa técnica a afetar a esta empreitada é constituída pelos seguintes elementos:\n\nDiretor de obra;\n\n"
        "\nNo dimensionamento das equipas foram utilizados os seguintes rendimentos padrão: \n\nEstrutura: 1 piso/semana\n\n\n"
        "\n\nAs categorias de mão de obra a incorporar na empreitada são as seguintes:\n\nPedreiro;\n"
        "\n\n[EQUIPAMENTOS]\n\n\n\nOs equipamentos a utilizar na empreitada são os seguintes:\n\nGrua;\n"
        "[ATIVIDADES CRÍTICAS]\n\n\n\nAs atividades críticas do presente projeto são as seguintes:\n\n"
        "[Estrutura]:\n[Pilares]:\n3.1.2 - Betão C30/37 (03/03/2025 a 07/03/2025)\n"
        "[Lajes] (03/03/2025 a 07/03/2025)\n[Limpeza] (03/03/2025 a 07/03/2025)\n");
    EXPECT_EQ(c.plano, esperado) << qPrintable(c.plano);
}

TEST(MemorandumGenerationTest, CriticalActivityPeriodsAreJoinedInTheUsersLanguage)
{
    const Corrida c = corre(planoCritico(), true, -1, {1, 3, 2}, 2);
    EXPECT_TRUE(c.plano.contains(QStringLiteral("[Lajes] (03/03/2025 to 07/03/2025)\n"))) << qPrintable(c.plano);
    EXPECT_FALSE(c.plano.contains(QStringLiteral(" a 07/03/2025"))) << qPrintable(c.plano);
}

// The progress names each of its steps in the user's language.
TEST(MemorandumGenerationTest, TheProgressCaptionsAreInTheUsersLanguage)
{
    const Corrida c = corre(planoCritico(), true, -1, {1, 3, 2}, 2);
    ASSERT_FALSE(c.passos.isEmpty());
    EXPECT_TRUE(c.passos.filter(QStringLiteral("(6/6) Critical Act. ")).size() > 0) << qPrintable(c.passos.join(u'|'));
    for (const QString &p : c.passos)
        EXPECT_FALSE(p.contains(QStringLiteral("Tarefas")) || p.contains(QStringLiteral("Equipa")) || p.contains(QStringLiteral("Rendimentos"))
                     || p.contains(QStringLiteral("Críticas")))
            << p.toStdString();
}

const char *const PlanoJanela = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Pilares</Name><OutlineLevel>1</OutlineLevel><Duration>PT40H0M0S</Duration><ExtendedAttribute><FieldID>188743994</FieldID><Value>Estrutura</Value></ExtendedAttribute><ExtendedAttribute><FieldID>188743998</FieldID><Value>Pilares</Value></ExtendedAttribute><ExtendedAttribute><FieldID>188744002</FieldID><Value>4 m3/dia</Value></ExtendedAttribute></Task>
<Task><UID>2</UID><ID>2</ID><Name>Art. 1</Name><OutlineLevel>2</OutlineLevel><Duration>PT8H0M0S</Duration><ExtendedAttribute><FieldID>188743731</FieldID><Value>brevantix</Value></ExtendedAttribute></Task>
</Tasks></Project>
)";

class MemorandumRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orcamento = std::make_unique<FixtureOrcamento>();
        Linguagens2::CarregaTextos();
        office::PlanSession::instance().clear();
        registerPlanningWindows();
        plano = orcamento->pasta(QStringLiteral("obra/plano.xml"));
        QDir().mkpath(orcamento->pasta(QStringLiteral("obra/MD")));
        QFile f(plano);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlanoJanela);
        f.close();
        ASSERT_EQ(office::PlanSession::instance().activate(plano), office::PlanOpen::Opened);
        shell::setDocumentOpener([this](const QString &caminho) {
            abertos << caminho;
            return true;
        });
        janela = std::make_unique<frmImagensMD>();
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        shell::setDocumentOpener({});
        office::PlanSession::instance().clear();
        orcamento.reset();
    }
    // The program in French until the guard it gives goes.
    [[nodiscard]] static auto emFrances()
    {
        IdiomaActual = 4;
        Linguagens2::CarregaTextos();
        return qScopeGuard([] {
            IdiomaActual = 1;
            Linguagens2::CarregaTextos();
        });
    }
    std::unique_ptr<FixtureOrcamento> orcamento;
    std::unique_ptr<frmImagensMD> janela;
    QString plano;
    QStringList abertos;
};

TEST_F(MemorandumRunTest, PrintWritesTheDocumentIntoTheChosenFolderAndOpensIt)
{
    const QString saida = orcamento->pasta(QStringLiteral("saida"));
    QDir().mkpath(saida);
    // An MD folder is refused: the folder is asked again.
    scriptedHost().expectFolder(orcamento->pasta(QStringLiteral("obra/MD")));
    scriptedHost().expectFolder(saida);
    // The plan's charts are named as left out.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("gráfico das tarefas e artigos críticos"));
    // The task's text, found by its key in the plan's MD folder.
    docxcheck::writeTaskText(orcamento->pasta(QStringLiteral("obra/MD/CRIADO-Pilares.docx")), QStringLiteral("Pilares"));
    janela->UserControl12_Click();
    const QString documento = QDir(saida).filePath(QStringLiteral("Memória Descritiva - Equipas e Rendimentos.docx"));
    const QString modo = QDir(saida).filePath(QStringLiteral("Memória Descritiva - Modo de Execução.docx"));
    const QString plano3 = QDir(saida).filePath(QStringLiteral("Memória Descritiva - Plano de Trabalhos.docx"));
    ASSERT_TRUE(QFileInfo::exists(documento));
    EXPECT_TRUE(docxcheck::text(documento).contains(QStringLiteral("Pilares: 4 m3/dia")));
    EXPECT_TRUE(docxcheck::text(modo).contains(QStringLiteral("MODO DE EXECUÇÃO DA OBRA\n\nPilares\n")));
    EXPECT_TRUE(docxcheck::text(modo).contains(QStringLiteral("Pilares com estilo")));
    EXPECT_EQ(docxcheck::packageProblems(modo), QStringList());
    EXPECT_TRUE(docxcheck::text(plano3).contains(QStringLiteral("ATIVIDADES CRÍTICAS")));
    EXPECT_EQ(abertos, (QStringList{documento, modo, plano3}));
    EXPECT_FALSE(janela->emExecucao());
    EXPECT_FALSE(janela->Interromper->isVisible());
    EXPECT_TRUE(janela->Ok->isVisible());

    // Again: the existing file is replaced only when the user says so.
    QFile::resize(documento, 0);
    scriptedHost().expectFolder(saida);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Equipas e Rendimentos.docx: "));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Modo de Execução.docx: "));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Plano de Trabalhos.docx: "));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não disponível"));
    janela->UserControl12_Click();
    EXPECT_EQ(QFileInfo(documento).size(), 0);
    EXPECT_EQ(abertos.size(), 5);

    // Cancelling the folder writes nothing.
    scriptedHost().expectFolder(std::nullopt);
    janela->UserControl12_Click();
    EXPECT_EQ(abertos.size(), 5);
}

TEST_F(MemorandumRunTest, EscDuringTheRunInterruptsItAndTheWindowIsLeftAsBefore)
{
    const QString saida = orcamento->pasta(QStringLiteral("saida"));
    QDir().mkpath(saida);
    scriptedHost().expectFolder(saida);
    // Stopped on its first row, the run has seen no budget task: the question comes all the same.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Não existem artigos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não disponível nesta versão: gráfico da mão de obra, gráfico semanal dos equipamentos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A operação foi interrompida."));
    // The user's Esc arrives during the first pass.
    QMetaObject::invokeMethod(janela.get(), [this] { janela->InterrupcaoPedida = true; }, Qt::QueuedConnection);
    janela->UserControl12_Click();
    EXPECT_FALSE(janela->InterrupcaoPedida);
    EXPECT_FALSE(janela->emExecucao());
    EXPECT_TRUE(janela->UserControl12->isEnabled());
}

// In French the charts left out follow the words that announce them as French sets a colon.
TEST_F(MemorandumRunTest, TheChartsLeftOutAreNamedInTheUsersLanguageAndTypography)
{
    const auto repoe = emFrances();
    const QString saida = orcamento->pasta(QStringLiteral("saida"));
    QDir().mkpath(saida);
    scriptedHost().expectFolder(saida);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(16850));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Non disponible dans cette version : graphique de la main-d'œuvre, "));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(9554));
    QMetaObject::invokeMethod(janela.get(), [this] { janela->InterrupcaoPedida = true; }, Qt::QueuedConnection);
    janela->UserControl12_Click();
    EXPECT_TRUE(scriptedHost().drained());
}

// French sets a space before the colon and the question mark of the question about a file there.
TEST_F(MemorandumRunTest, TheQuestionAboutAnExistingFileFollowsTheUsersTypography)
{
    const auto repoe = emFrances();
    const QString saida = orcamento->pasta(QStringLiteral("saida"));
    QDir().mkpath(saida);
    const QStringList nomes = {QStringLiteral("Memória Descritiva - Equipas e Rendimentos.docx"),
                               QStringLiteral("Memória Descritiva - Modo de Execução.docx"),
                               QStringLiteral("Memória Descritiva - Plano de Trabalhos.docx")};
    scriptedHost().expectFolder(saida);
    for (const QString &nome : nomes) {
        QFile f(QDir(saida).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        scriptedHost().expectMessage(MsgAnswer::No,
                                     nome + QStringLiteral(" : le fichier sélectionné existe déjà. Voulez-vous le remplacer ?"));
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Non disponible dans cette version : "));
    janela->UserControl12_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(abertos.isEmpty());
}

} // namespace memoria_geracao
