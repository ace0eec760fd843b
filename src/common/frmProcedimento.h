#pragma once

#include "common/ChildWindow.h"

class QTextEdit;

// The firm's written procedure for an area: the rich-text document named NomeProcedimento in
// the folder "procedimentos" of the control folder, under its name in capitals. The caller sets
// NomeProcedimento before making the window; the document is read once, as the window loads.
class frmProcedimento final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmProcedimento(QWidget *parent = nullptr);

    QTextEdit *RTBtitulo = nullptr;
    QTextEdit *RTB = nullptr;

    void Form_Load();
    // The document of NomeProcedimento in PastaControlo.
    static QString CaminhoDocumento();
};
