#pragma once

#include "common/ChildWindow.h"

#include <QPointer>

#include <vector>

namespace ui {
class FlexGrid;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTextEdit;

// The help window: the help page of the window that asked (FormTutorial), or the main toolbar's
// instructions when none did, and the how-to guide on its second tab.
class Tutorial2 final : public ChildWindow
{
    Q_OBJECT

public:
    explicit Tutorial2(QWidget *parent = nullptr);
    ~Tutorial2() override;

    QTabBar *TabStrip1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QTextEdit *RichTextBox1 = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    QLabel *Label1 = nullptr; // measures the instructions' heights
    QCheckBox *Check1 = nullptr; // "ver o menu de contexto"
    QCheckBox *Check2 = nullptr; // "marcar como lido"
    QLabel *Picture1 = nullptr;  // the context-menu picture
    QWidget *PanelComoFazer = nullptr;
    QLabel *ImagemFechar = nullptr;

    // One heading of the how-to list.
    struct EntradaComoFazer
    {
        QTextEdit *titulo = nullptr;
        QTextEdit *texto = nullptr;
        QLabel *seta = nullptr;
        QString marca; // "CAPITULO" for a chapter heading
    };
    std::vector<EntradaComoFazer> Entradas;
    bool SeccoesConstruidas = false;
    int Construcoes = 0; // how often the list was built in this opening

    QString ChaveLido() const { return m_chaveLido; }

    void Form_Load();
    void CarregaAjuda(const QString &nomeJanela);
    void ConstroiSeccoes();
    void AbreSeccao(int i);
    void ImagemFechar_Click();
    void TabStrip1_Click(int separador);
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    bool m_carregada = false;
    QString m_chaveLido;
};
