#pragma once

#include "common/ChildWindow.h"
#include "platform/print/FileTarget.h"
#include "platform/print/PrintSurface.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

// An editor with a print command, as the editors have it: it asks the print dialog, by name,
// for its report key.
class EditorTeste final : public ChildWindow
{
    Q_OBJECT

public:
    EditorTeste(const QString &nome, const QString &chave) : ChildWindow(nome), m_chave(chave) {}

    Q_INVOKABLE void Imprimir();

private:
    QString m_chave;
};

// A file target that writes a small text file at DoPrintPreview, and nothing before; it records
// how it was set up and ended. It offers every operation but ForeColor.
class AlvoFicheiroTeste final : public print::PrintSurface, public print::FileTarget
{
    Q_OBJECT

public:
    struct Registo
    {
        int criados = 0;
        QString caminho;
        QPageSize papel;
        long orientacao = 0;
        bool abortado = false;
        bool escrito = false;
    };
    // What the last instances did, for the test to read; cleared by the test.
    static Registo &registo();

    bool beginFile(const QString &path, const QPageSize &paper, long orientation) override;
    void abortFile() override;
    bool fileWritten() const override { return m_escrito; }
    QString fileError() const override { return m_erro; }
    bool offers(const QString &operation) const override { return operation != QLatin1String("ForeColor"); }

    void DocBegin() override {}
    void WindowOwner(QWidget *) override {}
    void WindowTitle(const QString &) override {}
    void PageOrientation(long) override {}
    void TextAlign(long) override {}
    void SetFont(const QString &, double, long, long = 0) override {}
    long Page() const override { return m_pagina; }
    void Page(long number) override { m_pagina = number; }
    double PageWidth() const override { return 21000; }
    double PageHeight() const override { return 27324; }
    void GetTextExtent(const QString &text, long &width, long &height) override
    {
        width = 100 * text.size();
        height = 300;
    }
    void TextOut(double, double, const QString &text) override { m_textos << text; }
    void TextOutFitted(double, double, const QString &text, double) override { m_textos << text; }
    void BackColor(long) override {}
    void ForeColor(long) override {}
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void SetPen(long, double, long) override {}
    void SetBrush(long, long) override {}
    void rectangle(double, double, double, double) override {}
    void Ellipse(double, double, double, double) override {}
    void FillSolidRect(double, double, double, double, long) override {}
    void LoadImage(const QString &, long &) override {}
    void PlaceImage(long, double, double, double, double, long) override {}
    void GetImageDetails(long, long &, long &, long &) override {}
    void DoPrintPreview() override;
    void DoPrintDirect() override {}
    void DoPrint() override {}

private:
    QString m_caminho;
    QString m_erro;
    QStringList m_textos;
    long m_pagina = 0;
    bool m_escrito = false;
};
