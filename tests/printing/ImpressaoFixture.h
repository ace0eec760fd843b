#pragma once

#include "support/TestSupport.h"

#include <QString>

// A budget and its price database made by the program's own creators in a temporary folder,
// open in DbOrcamento and DbBaseDados, with the header rows filled and both notes tables; the
// print dialog and the notes editor registered. The print settings, the globals and the
// registries are put back as they were at the end.
class ImpressaoFixture
{
public:
    ImpressaoFixture();
    ~ImpressaoFixture();
    ImpressaoFixture(const ImpressaoFixture &) = delete;
    ImpressaoFixture &operator=(const ImpressaoFixture &) = delete;

    QString pasta(const QString &nome) const { return m_pasta.path(nome); }
    // Closes and opens the budget again, locked (read-only) or not.
    void reabre(bool bloqueado);
    static QString propriedade(int linha);
    static QString definicao(const char *chave, const QString &omissao = QStringLiteral("(none)"));

private:
    TempDir m_pasta;
    QString m_caminho;
    // The globals a printout reads and writes.
    QString m_empresa = {}, m_fonte, m_logotipo, m_rodape;
    int m_margem = 0, m_escala = 0;
    double m_tamanho = 0.0;
    bool m_logotipoVisivel = false, m_directa = false, m_bloqueado = false;
};
