// Two windows on one record in printing: the budget's header and footer notes.

#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "printing/ImpressaoFixture.h"
#include "printing/frmNotasEditar.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// The budget's notes (one row: a header and a footer) in two note editors.
class DuasJanelasImpressao : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void TearDown() override { WindowRegistry::clear(); }

    ImpressaoFixture fixture;
};

using EditorImpressao = EditorDuasJanelas<DuasJanelasImpressao>;

std::vector<EditorImpressao> editoresImpressao()
{
    using F = DuasJanelasImpressao;
    const auto campo = [](int c) { return c ? QStringLiteral("Rodape") : QStringLiteral("Cabecalho"); };
    EditorImpressao e;
    e.forma = QStringLiteral("frmNotasEditar");
    e.guarda = [](F &) {};
    e.abre = [](F &) {
        auto j = std::make_shared<frmNotasEditar>();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    // A window edits one note, as its opener chose: the footer is a window set to it.
    e.escreve = [](F &, QObject &janela, int c, const QString &texto) {
        auto &j = static_cast<frmNotasEditar &>(janela);
        if (j.Cabecalho() != (c == 0))
            j.setCabecalho(c == 0);
        j.Text1->setPlainText(texto);
        j.Ok_Click();
    };
    e.guardado = [campo](F &, int c) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Notas ORDER BY ID LIMIT 1").arg(campo(c))).toText();
    };
    e.mostrado = [](F &, QObject &janela, int) { return static_cast<frmNotasEditar &>(janela).Text1->toPlainText(); };
    e.elimina = [](F &) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Notas")); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toLong()); };
    e.textos(Linguagens2::Traduz(5530), QStringLiteral("Obra da escola"), QStringLiteral("Obra do pavilhão"), QStringLiteral("Página de rosto"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasImpressao, editoresImpressao);

} // namespace
