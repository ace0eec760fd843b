/*
 * Builds a work plan in memory, runs the memorandum over it nine times, three languages by three
 * variants, and reads the saved documents back as text. The lines read, with the questions and
 * messages raised on the way, gather in one map by printout name and language, and a single check
 * at the end judges them against the plan's own names. The language is global state, so it is set
 * and its texts loaded before each language's runs, and put back when the test leaves.
 */
#include "layout/FixtureJanelas.h"
#include "layout/TextosPorTraduzir.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/memorandum/MemoriaDescritiva.h"
#include "support/DocxChecks.h"
#include "support/PlanoMemoria.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <iostream>

// The work-plan memorandum writes its headings, sentences and tables' headings in the language of
// the program, whichever variant of each sentence it draws: a plan with phases, a team with its
// labour and equipment, activities of the budget with their rates, a critical task, one with slack,
// and staff, labour and equipment to list, written in English, Spanish and French and read back
// from the documents; the plan's own names are its data.
TEST(ImpressoesMemoria, TheWorkPlanMemorandumWritesItsOwnWordsInTheProgramsLanguage)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    using memorandum::AtribuicaoMD;
    using memorandum::TarefaMD;
    using planomemoria::tarefa;
    memorandum::FotografiaPlano plano;
    plano.inicioProjecto = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
    // Row 0 stays as resize makes it: tasks 1 to 6 each sit at the index equal to their id.
    plano.linhas.resize(7);
    plano.linhas[1] = tarefa(1, "Fase A", 1, "", 1);
    plano.linhas[1].resumo = true;
    plano.linhas[1].equipa = QStringLiteral("Cofragem");
    plano.linhas[1].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Carpinteiro"), 2}};
    plano.linhas[2] = tarefa(2, "Cofragem", 2, "Fase A", 1);
    plano.linhas[2].equipa = QStringLiteral("Cofragem");
    plano.linhas[2].rendimento = QStringLiteral("10 m2/h");
    plano.linhas[2].folga = 0;
    plano.linhas[2].atribuicoes = {AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Carpinteiro"), 2},
        AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Grua torre"), 0.5}};
    for (const int id : {3, 4}) {
        // The reference stays valid while the task is filled in because the vector is not resized
        // after this point.
        TarefaMD &a = plano.linhas[std::size_t(id)];
        a = tarefa(id, id == 3 ? "Cofragem de lajes" : "Cofragem de vigas", 3, "Cofragem", 1);
        a.marca = QStringLiteral("brevantix");
        a.quantidade = QStringLiteral("12,5");
        a.unidade = QStringLiteral("m2");
        a.duracao = 960;
    }
    plano.linhas[5] = tarefa(5, "Betonagem", 2, "Fase A", 1);
    plano.linhas[5].folga = 960;
    plano.linhas[5].atribuicoes = {AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Bomba de betão"), 1}};
    plano.linhas[6] = tarefa(6, "Fase B", 1, "", 2);
    plano.recursos = {{QStringLiteral("Director de obra"), QStringLiteral("t"), 1}, {QStringLiteral("Carpinteiro"), QStringLiteral("m"), 1},
        {QStringLiteral("Grua torre"), QStringLiteral("e"), 1}};
    QStringList guardados;
    for (const TarefaMD &t : plano.linhas)
        guardados << t.nome << t.equipa << t.rendimento;
    for (const memorandum::RecursoMD &r : plano.recursos)
        guardados << r.nome;
    // This equipment is assigned to task 5 but is not among the plan's resources, so neither loop
    // above picks it up.
    guardados << QStringLiteral("Bomba de betão");
    // The seven rows add 21 entries, and a row without a team or a rate adds empty ones, which
    // name no data.
    guardados.removeAll(QString());

    // Runs on every exit from the test, the ASSERT inside the loops included, so that later tests
    // in the process find Portuguese again.
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    TempDir pasta;
    TextosJanelas lidos;
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        for (const int variante : {1, 2, 3}) {
            const QString nome = QStringLiteral("work-plan memorandum, variant %1").arg(variante);
            QList<InspeccaoJanela::TextoMostrado> &textos = lidos[nome][idioma];
            memorandum::InteraccaoMD io;
            io.passo = [](const QString &, int, int) { return true; };
            io.continuar = [&](const QString &pergunta) {
                textos.append({QStringLiteral("question"), pergunta, true});
                return true;
            };
            io.mensagem = [&](const QString &mensagem) { textos.append({QStringLiteral("message"), mensagem.simplified(), true}); };
            // Fixes the draw, so that each of the three variants is asked for once in each
            // language.
            io.sorteio = [variante] { return variante; };
            planomemoria::DocumentosGuardados destino;
            memorandum::MemoriaDescritiva(plano, destino, io).executa();
            for (std::size_t n = 0; n < destino.documentos.size(); ++n) {
                // For Spanish, variant 2, first document, the file is 3-2-0.docx, while its lines
                // are labelled document 1.
                const QString caminho = pasta.path(QStringLiteral("%1-%2-%3.docx").arg(idioma).arg(variante).arg(n));
                ASSERT_TRUE(destino.documentos[n]->save(caminho));
                int linha = 0;
                for (const QString &l : docxcheck::text(caminho).split(QLatin1Char('\n')))
                    if (!l.trimmed().isEmpty())
                        textos.append({QStringLiteral("document %1 line %2").arg(n + 1).arg(++linha), l.simplified(), true});
            }
        }
    }
    Lidos contagem;
    const QStringList falhas = textosEmPortugues(lidos, guardados, &contagem);
    for (const int idioma : {2, 3, 4})
        std::cout << "Memorandum texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma) << '\n';
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
}
