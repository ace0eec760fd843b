/*
 * Prints one made-up order onto a recording surface twelve times: in three languages, as order
 * note or subcontract, for a supply or for labour. Titles and page texts gather in a map by
 * printout name and language, and a single check at the end judges them, with the order's own data
 * given to it apart. Between printouts only the global language, the supply flag and the contract
 * option change.
 */
#include "layout/FixtureJanelas.h"
#include "layout/TextosPorTraduzir.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "purchasing/orders/ImprimirNotaEncomenda2.h"
#include "support/RecordingSurface.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <iostream>

// The order note and the subcontract, of a supply and of a subcontract's labour, print their own
// words in the program's language, on every page: the title, the fields' headings, the page
// numbers and the closing and signature blocks; what the order holds (the example's work,
// supplier, supply and terms, typed in Portuguese) is its data.
TEST(ImpressoesNotaEncomenda, TheOrderNoteAndTheSubcontractPrintTheirOwnWordsInTheProgramsLanguage)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    NotaEncomenda::DadosEncomenda dados;
    dados.referenciaMapa = QStringLiteral("MC 12/2025");
    dados.textoInicial = QStringLiteral("Construções Exemplo, Lda.");
    dados.fornecedor = QStringLiteral("Ferros do Norte, S.A.");
    dados.nif = QStringLiteral("501234567");
    dados.textos = {QStringLiteral("Edifício Exemplo"), QStringLiteral("Aço em varão A500"), QStringLiteral("12.500,00 €"),
                    QStringLiteral("P-2025/044"), QStringLiteral("Março a Maio"), QStringLiteral("60 dias após fatura"),
                    QStringLiteral("Entrega em obra\r\nDescarga por conta do fornecedor"), QStringLiteral("05 março 2025"),
                    QStringLiteral("Eng. Rui Costa")};
    QStringList guardados(dados.textos.begin(), dados.textos.end());
    // The two-line term is given whole above and line by line here, since its lines may be printed
    // as separate texts; the month is given alone besides the full date.
    guardados << dados.referenciaMapa << dados.textoInicial << dados.fornecedor << dados.nif << QStringLiteral("Entrega em obra")
              << QStringLiteral("Descarga por conta do fornecedor") << QStringLiteral("março");

    // The guard fires when the test ends, so the check after the loops still runs with French as
    // the language.
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    TextosJanelas lidos;
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        for (const bool contrato : {false, true})
            for (const bool fornecimento : {true, false}) {
                // Set before the print call, since the printouts share dados and this is the one
                // field that changes between them.
                dados.eFornecedor = fornecimento;
                RecordingSurface s;
                ImprimirNotaEncomenda2::Imprimir(nullptr, s, dados, {9, 7, true, contrato});
                // With contrato true and fornecimento false the name is "subcontract of a labour";
                // the language stays out of it, being the map's inner key.
                const QString nome = QStringLiteral("%1 of a %2").arg(contrato ? QStringLiteral("subcontract") : QStringLiteral("order note"),
                                                                      fornecimento ? QStringLiteral("supply") : QStringLiteral("labour"));
                QList<InspeccaoJanela::TextoMostrado> &textos = lidos[nome][idioma];
                textos.append({QStringLiteral("(title)"), s.title(), true});
                // Pages count from 1, so the last is pageCount() itself; the text number starts
                // again on each page and skips blank texts.
                for (long p = 1; p <= s.pageCount(); ++p) {
                    int linha = 0;
                    for (const QString &t : s.texts(p))
                        if (!t.trimmed().isEmpty())
                            textos.append({QStringLiteral("page %1 text %2").arg(p).arg(++linha), t.simplified(), true});
                }
            }
    }
    Lidos contagem;
    const QStringList falhas = textosEmPortugues(lidos, guardados, &contagem);
    for (const int idioma : {2, 3, 4})
        std::cout << "Order note texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma) << '\n';
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
}
