#pragma once

#include <QString>

#include <optional>

class QWidget;

// The platform's prompts and boxes, behind one seam so tests can answer them. It also keeps the
// application's title, which captions every box the program shows.
class Desktop {
public:
    explicit Desktop(QString applicationTitle) : m_applicationTitle(std::move(applicationTitle)) {}
    virtual ~Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    [[nodiscard]] const QString& ApplicationTitle() const { return m_applicationTitle; }
    void SetApplicationTitle(const QString& title) { m_applicationTitle = title; }

    // Each returns the chosen path, or nothing when the user cancels. The name field starts with
    // lastChoice.
    virtual std::optional<QString> ChooseRomToOpen(QWidget* parent, const QString& lastChoice) = 0;
    virtual std::optional<QString> ChooseRomToSave(QWidget* parent, const QString& lastChoice) = 0;

    // The error box: the text under the application's title, an error icon and one OK button.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;

private:
    QString m_applicationTitle;
};
