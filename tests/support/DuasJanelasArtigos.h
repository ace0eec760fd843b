#pragma once

// An article list as the two-window tables drive it (the budget's article list, its quantities
// map, a proposal's article list): field 0 is an article's description, field 1 its unit, typed
// into the row whose data is the article's ID. The caller gives the row how its fixture stores
// the article and opens the window.

#include "support/DuasJanelas.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <functional>

template <class F, class Janela>
EditorDuasJanelas<F> editorListaArtigos(const QString &tabela, const std::function<qint64(F &)> &artigo)
{
    const int colunas[2] = {Janela::ColDescricao, Janela::ColUnidade};
    const QString campos[2] = {QStringLiteral("Descricao"), QStringLiteral("Unidade")};
    EditorDuasJanelas<F> e;
    const auto linha = [](const Janela &w, qint64 id) {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == id)
                return r;
        return -1;
    };
    e.escreve = [colunas, linha, artigo](F &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<Janela &>(j);
        const int r = linha(w, artigo(f));
        ASSERT_GT(r, 0);
        w.TXT->setText(texto);
        w.registar(r, colunas[campo]);
    };
    e.mostrado = [colunas, linha, artigo](F &f, QObject &j, int campo) {
        auto &w = static_cast<Janela &>(j);
        const int r = linha(w, artigo(f));
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[campo]) : QString();
    };
    e.guardado = [campos, tabela, artigo](F &f, int campo) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos[campo], tabela), {artigo(f)}).toText();
    };
    e.elimina = [tabela, artigo](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {artigo(f)}); };
    e.registos = [tabela](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong()); };
    e.textos(Linguagens2::Traduz(3021), QStringLiteral("Alvenaria de tijolo"), QStringLiteral("Alvenaria de bloco"), QStringLiteral("m3"));
    return e;
}
