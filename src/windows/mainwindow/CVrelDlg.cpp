#include "mainwindow/CVrelDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QUrl>

#include "access/AccessProbe.h"
#include "access/AccessReport.h"
#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/FirmwareMessages.h"
#include "deviceops/FirmwareWorker.h"
#include "deviceops/TransferGate.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "language/InterfaceLanguage.h"
#include "mainwindow/KeyHint.h"
#include "mainwindow/LayoutFileCommand.h"
#include "mainwindow/MainWindowItems.h"
#include "mainwindow/ProfileFileCommands.h"
#include "mainwindow/SecondaryWindows.h"
#include "platform/DataFiles.h"
#include "platform/DialogResult.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/QtTranslations.h"
#include "profile/KeyboardProfile.h"
#include "progress/CVrelDialogProgress.h"
#include "skin/CaptionFit.h"

namespace talvane68 {
namespace {

constexpr int kKeyboardWatchMs = 1000;

CVrelDlg::UrlOpener& urlOpener() {
    static CVrelDlg::UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

constexpr Bilingual kWriteFailed{u"更新键盘失败!", u"Update keyboard failed!"};

// The application icon, or a small keyboard drawn here when the program
// has none set.
QIcon applicationIcon() {
    if (!QApplication::windowIcon().isNull()) {
        return QApplication::windowIcon();
    }
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(52, 52, 52));
    painter.setPen(QColor(255, 230, 0));
    painter.drawRoundedRect(QRectF(1.5, 7.5, 29, 17), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 0));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            painter.drawRect(4 + column * 4, 10 + row * 4, 3, 3);
        }
    }
    return QIcon(picture);
}

}  // namespace

CVrelDlg::CVrelDlg(const SkinResources& resources, KeyboardProfile& profile, QWidget* parent)
    : SkinnedDialog(resources, kMainWindowSpec, mainWindowSkinRules(), profile.language, parent),
      m_resources(resources),
      m_profile(profile),
      m_guard(profile) {
    setWindowFlag(Qt::Window, true);
    createEditBoxes(kMainEditBoxes);
    m_hintBox = editBoxes().lines(kMainHintBox);
    // The box only shows; it never takes the focus, so it never shows a caret.
    m_hintBox->setFocusPolicy(Qt::NoFocus);
    m_hintBox->setTextInteractionFlags(Qt::NoTextInteraction);
    m_hintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    setKeyboardNavigation(true);
    // The window has no title bar; screen readers name it by this.
    setAccessibleName(messages::kCaption);
    // Both lines of the hint, descenders included, fit the box.
    SkinEditBoxes::fitLines(*m_hintBox, 2);
    m_keyboardWatch.setInterval(kKeyboardWatchMs);
    QObject::connect(&m_keyboardWatch, &QTimer::timeout, this, [this] { checkKeyboard(); });
}

CVrelDlg::~CVrelDlg() {
    m_keyboardWatch.stop();
    if (m_trayIcon != nullptr) {
        m_trayIcon->hide();
    }
    // The worker drives the profile's device; it must be done before the
    // profile can go.
    DeviceOperationWorker::shared().cancel();
    DeviceOperationWorker::shared().wait();
    FirmwareWorker::shared().wait();
}

void CVrelDlg::setUrlOpener(UrlOpener opener) {
    urlOpener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

int CVrelDlg::exec() {
    initialise();
    if (m_finished) {
        return result();
    }
    show();
    // A loop of our own rather than the dialog's: hiding the window to the
    // notification area must not end it.
    m_loop.exec();
    return result();
}

void CVrelDlg::done(int result) {
    m_finished = true;
    m_keyboardWatch.stop();
    if (m_trayIcon != nullptr) {
        m_trayIcon->hide();
    }
    SkinnedDialog::done(result);
    m_loop.exit(0);
}

void CVrelDlg::showMessage(const QString& text) {
    // Once the window has closed (the keyboard was unplugged during a
    // transfer, say) a late message would stand alone on an empty screen.
    if (m_finished) {
        return;
    }
    messages::show(isVisible() ? this : nullptr, text);
}

void CVrelDlg::keyboardNotAnswering() {
    // The keyboard was there: it has gone since, this account may not open
    // it, a program not ours holds its lock file, or another instance holds
    // it and it answers no query.
    const access::KeyboardAccess probe = access::probeKeyboardAccess(*deviceEnumerator());
    if (!probe.found) {
        m_openFailure = OpenFailure::NoKeyboard;
        showMessage(QStringLiteral("Keyboard is disconnected!"));
        return;
    }
    if (!probe.refused()) {
        m_openFailure = OpenFailure::NotAnswering;
        const std::string zh = access::lockHolderMessage("zh-CN", probe.lockHolder);
        // Both languages, as below.
        showMessage(zh.empty() ? QStringLiteral("Software has be opened!")
                               : QString::fromStdString(
                                     zh + "\n\n" + access::lockHolderMessage("en-US", probe.lockHolder)));
        return;
    }
    m_openFailure = OpenFailure::AccessRefused;
    access::AccessFindings findings;
    access::findRule(findings, access::ProbeSettings::fromEnvironment(
                                   QCoreApplication::applicationDirPath().toStdString()));
    // Both languages: the language button cannot be reached yet.
    showMessage(QString::fromStdString(access::accessRefusedMessage("zh-CN", findings) + "\n\n" +
                                       access::accessRefusedMessage("en-US", findings)));
}

void CVrelDlg::initDialog() {
    CVrelHWI& device = m_profile.device;
    if (!device.__createDev()) {
        m_openFailure = OpenFailure::NoKeyboard;
        showMessage(QStringLiteral("Keyboard is disconnected!"));
        done(kDialogCancel);
        return;
    }
    char16_t version[64] = {};
    if (!device.ReadKeyboardVersion(version)) {
        keyboardNotAnswering();
        done(kDialogCancel);
        return;
    }
    m_profile.deviceType = device.DetectDeviceType();
    // The icon start-up gave the window, else the program's.
    if (windowIcon().isNull()) {
        setWindowIcon(applicationIcon());
    }
    SkinnedDialog::initDialog();
    // The box may have been scaled down with the window: both lines fit again.
    SkinEditBoxes::fitLines(*m_hintBox, 2);
    items() = mainWindowItems(m_profile.deviceType);
    m_profile.currentLayer = 0;
    m_profile.restoreDefaults();
    setLayerShown(0);
    m_profile.askSaveOnExit = 0;
    m_profile.kept.keep(m_profile, KeptContent::Part::Everything);
    prepareTrayIcon();
    m_hintBox->setEnabled(true);
    m_hintBox->show();
    m_keyboardWatch.start();
    update();
}

void CVrelDlg::setLayerShown(int layer) {
    m_profile.currentLayer = layer;
    // The label of the layer shown is drawn in yellow, the other one from
    // the active picture.
    if (SkinItem* fn = findItem(MainItem::FnLayerLabel)) {
        fn->active = layer == 0;
    }
    if (SkinItem* first = findItem(MainItem::FirstLayerLabel)) {
        first->active = layer != 0;
    }
}

void CVrelDlg::prepareTrayIcon() {
    // The program ends when this window closes, not when its last visible
    // window (a message box shown while hidden) does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(messages::kCaption);
    m_trayMenu = new QMenu(this);
    m_trayFirmware = m_trayMenu->addAction(QString());
    m_trayLayout = m_trayMenu->addAction(QString());
    m_trayExit = m_trayMenu->addAction(QString());
    QObject::connect(m_trayMenu, &QMenu::aboutToShow, this, [this] {
        // A language the menu has no text for leaves it empty.
        const std::pair<QAction*, Bilingual> entries[] = {
            {m_trayFirmware, Bilingual{u"固件升级", u"Firmware Update"}},
            {m_trayLayout, Bilingual{u"保存布局图…", u"Save Layout…"}},
            {m_trayExit, Bilingual{u"关闭", u"Exit"}},
        };
        for (const auto& [action, texts] : entries) {
            const char16_t* text = texts.onlyIn(m_profile.language);
            action->setVisible(text != nullptr);
            action->setText(text != nullptr ? QString::fromUtf16(text) : QString());
        }
    });
    QObject::connect(m_trayFirmware, &QAction::triggered, this, [this] { command(MainItem::FirmwareUpdate); });
    QObject::connect(m_trayLayout, &QAction::triggered, this, [this] { saveLayout(); });
    QObject::connect(m_trayExit, &QAction::triggered, this, [this] { exitFromNotificationArea(); });
    m_trayIcon->setContextMenu(m_trayMenu);
    QObject::connect(m_trayIcon, &QSystemTrayIcon::activated, this,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Hosts of the StatusNotifierItem kind (KDE Plasma, GNOME's
                         // AppIndicator extension) send one activation per click
                         // and never a double click.
                         if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
                             restoreFromNotificationArea();
                         }
                     });
}

void CVrelDlg::hideToNotificationArea() {
    if (m_trayIcon != nullptr) {
        m_trayIcon->show();
    }
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
    } else {
        // Without a notification area the icon could never bring the window
        // back; keep it reachable from the task bar instead.
        showMinimized();
    }
}

void CVrelDlg::restoreFromNotificationArea() {
    showNormal();
    if (m_trayIcon != nullptr) {
        m_trayIcon->hide();
    }
}

void CVrelDlg::showFromElsewhere() {
    if (m_finished) {
        return;
    }
    restoreFromNotificationArea();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void CVrelDlg::exitFromNotificationArea() {
    exitCommand();
}

std::span<const CVrelDlg::Shortcut> CVrelDlg::shortcuts() {
    static constexpr Shortcut kShortcuts[] = {
        {Qt::Key_Escape, Qt::NoModifier, &CVrelDlg::exitCommand},
        {Qt::Key_Return, Qt::NoModifier, &CVrelDlg::exitCommand},
        {Qt::Key_Enter, Qt::NoModifier, &CVrelDlg::exitCommand},
        {Qt::Key_Z, Qt::ControlModifier, &CVrelDlg::undoProfile},
        {Qt::Key_Y, Qt::ControlModifier, &CVrelDlg::redoProfile},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, &CVrelDlg::redoProfile},
        {Qt::Key_P, Qt::ControlModifier, &CVrelDlg::saveLayout},
        {Qt::Key_F1, Qt::NoModifier, nullptr, MainItem::Help},
        {Qt::Key_S, Qt::ControlModifier, nullptr, MainItem::SaveProfile},
        {Qt::Key_O, Qt::ControlModifier, nullptr, MainItem::LoadProfile},
        {Qt::Key_Q, Qt::ControlModifier, &CVrelDlg::exitCommand},
    };
    return kShortcuts;
}

void CVrelDlg::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    for (const Shortcut& shortcut : shortcuts()) {
        if (event->key() == shortcut.key && modifiers == shortcut.modifiers) {
            if (shortcut.action != nullptr) {
                (this->*shortcut.action)();
            } else {
                command(shortcut.commandId);
            }
            return;
        }
    }
    SkinnedDialog::keyPressEvent(event);
}

void CVrelDlg::undoProfile() {
    if (m_guard.undo()) {
        update();
    }
}

void CVrelDlg::redoProfile() {
    if (m_guard.redo()) {
        update();
    }
}

void CVrelDlg::saveLayout() {
    // A transfer rewrites the key assignments as it goes.
    if (const std::optional<Transfer> running = TransferGate::shared().running()) {
        showMessage(QString::fromStdU16String(transferBusyText(*running, m_profile.language)));
        return;
    }
    saveLayoutWithDialog(isVisible() ? this : nullptr, m_profile);
}

void CVrelDlg::prepareForPaint() {
    // While a transfer runs the worker rewrites the key assignments; the
    // window keeps showing what it showed before until it is done.
    if (DeviceOperationWorker::shared().isRunning()) {
        return;
    }
    const QPoint point = lastPointerPosition();
    // The key under the pointer, else the key the focus ring is on.
    const SkinItem* hinted = keyItemAt(point);
    if (const SkinItem* focused = focus().shown() ? findItem(focus().item()) : nullptr; hinted == nullptr) {
        hinted = focused;
    }
    std::u16string hint;
    for (SkinItem& item : items()) {
        if (item.id < MainItem::FirstKey || item.keyIndex < 1) {
            continue;
        }
        item.active = m_profile.keyMode[slot(item.keyIndex, m_profile.currentLayer)] > 0;
        if (&item == hinted) {
            hint = keyHintText(m_profile, item.keyIndex);
        }
    }
    if (hint != m_hint) {
        m_hint = hint;
        showHint();
    }
}

QString CVrelDlg::toolTipAt(QPoint clientPoint) const {
    // A cut hint shows whole over its key and over the box.
    const QRect box = toQRect(kMainEditBoxes[0].rect);
    if (m_hintElided && (box.contains(clientPoint) || keyItemAt(clientPoint) != nullptr)) {
        return m_hintBox->toolTip();
    }
    return SkinnedDialog::toolTipAt(clientPoint);
}

QString CVrelDlg::accessibleName(const SkinItem& item) const {
    return item.id == MainItem::WebSite ? QString::fromLatin1(kWebSite) : SkinnedDialog::accessibleName(item);
}

QString CVrelDlg::accessibleDescription(const SkinItem& item) const {
    if (item.keyIndex > 0 && !item.label) {
        return QString::fromStdU16String(keyDescription(m_profile, item.keyIndex));
    }
    return SkinnedDialog::accessibleDescription(item);
}

const SkinItem* CVrelDlg::keyItemAt(QPoint clientPoint) const {
    for (const SkinItem& item : items()) {
        if (item.present() && item.keyIndex > 0 && !item.label &&
            item.rect.contains(clientPoint.x(), clientPoint.y())) {
            return &item;
        }
    }
    return nullptr;
}

void CVrelDlg::showHint() {
    QString whole = QString::fromStdU16String(m_hint);
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each layer's line whole, or cut with "…" when it is wider than the box.
    QStringList lines = whole.split(u'\n');
    m_hintElided = false;
    for (QString& line : lines) {
        const QString cut = elideLine(m_hintBox->font(), line, m_hintBox->viewport()->width());
        m_hintElided = m_hintElided || cut != line;
        line = cut;
    }
    m_hintBox->setPlainText(lines.join(u'\n'));
    // The box lets the pointer through; the window shows this tooltip.
    m_hintBox->setToolTip(whole);
}

void CVrelDlg::onItemClicked(int id) {
    command(id);
}

void CVrelDlg::command(int id) {
    switch (id) {
        case -1:
            break;
        case MainItem::Help:
            openHelp();
            break;
        case MainItem::Hide:
            hideToNotificationArea();
            break;
        case MainItem::Exit:
            exitCommand();
            break;
        case MainItem::Language:
            m_profile.language = otherLanguage(m_profile.language);
            // Qt's own buttons and dialogs follow the interface.
            useQtTranslations(m_profile.language);
            update();
            break;
        case MainItem::SaveProfile:
            saveProfileWithDialog(this, m_profile);
            update();
            break;
        case MainItem::LoadProfile:
            m_guard.loadProfile(this);
            update();
            break;
        case MainItem::Defaults:
            if (m_guard.restoreDefaults(this)) {
                update();
            }
            break;
        case MainItem::WriteKeys:
            writeKeys();
            break;
        case MainItem::Backlight:
            openBacklightWindow(this, m_resources, m_profile);
            break;
        case MainItem::SwitchLayer:
            setLayerShown(m_profile.currentLayer == 0 ? 1 : 0);
            update();
            break;
        case MainItem::ReadKeys:
            readKeys();
            break;
        case MainItem::FirmwareUpdate:
            openFirmwareUpdateWindow(this, m_resources, m_profile);
            break;
        case MainItem::WebSite:
            openWebSite();
            break;
        default:
            if (const SkinItem* key = findItem(id); key != nullptr && key->keyIndex > 0) {
                m_profile.editKeyId = key->keyIndex;
                openKeyAssignmentWindow(this, m_resources, m_profile);
                update();
            }
            break;
    }
}

void CVrelDlg::openHelp() {
    const QString program = QCoreApplication::applicationFilePath();
    const QString folder = program.left(program.lastIndexOf(QLatin1Char('/')));
    const char16_t* name = Bilingual{u"Talvane68CN.html", u"Talvane68EN.html"}.onlyIn(m_profile.language);
    if (name == nullptr) {
        return;
    }
    const QString path = dataFilePath(folder, QString::fromUtf16(name));
    if (!QFileInfo::exists(path)) {
        showMessage(messages::text(m_profile.language, {u"找不到帮助文件!", u"Help file not found!"}) + u'\n' + path);
        return;
    }
    if (!urlOpener()(QUrl::fromLocalFile(path))) {
        showMessage(messages::text(m_profile.language, {u"本机没有能打开帮助文件的程序，请在浏览器中打开:",
                                                u"Nothing on this computer could open the help file. Open it in "
                                                u"a web browser:"}) +
                    u'\n' + path);
    }
}

void CVrelDlg::openWebSite() {
    const QString address = QString::fromLatin1(kWebSite);
    if (!urlOpener()(QUrl(address))) {
        showMessage(messages::text(m_profile.language, {u"本机没有能打开网站的程序，请在浏览器中打开此地址:",
                                                u"Nothing on this computer could open the web site. Open this "
                                                u"address in a web browser:"}) +
                    u'\n' + address);
    }
}

bool CVrelDlg::firmwareDownloadRuns() {
    // A download cut short can leave the keyboard without a working firmware.
    if (!TransferGate::shared().firmwareRuns()) {
        return false;
    }
    showMessage(QString::fromStdU16String(firmwareText(FirmwareText::Busy, m_profile.language)));
    return true;
}

void CVrelDlg::exitCommand() {
    if (m_finished || firmwareDownloadRuns()) {
        return;
    }
    const bool mayEnd = m_guard.mayEnd(isVisible() ? this : nullptr);
    update();
    if (mayEnd) {
        done(kDialogCancel);
    }
}

bool CVrelDlg::confirmWrite() {
    if (m_profile.keyTableKnown) {
        return true;
    }
    // Nothing of the keyboard's was shown in this run: look at what it holds
    // before replacing it.
    const int checked =
        runProgressWindow(this, m_resources, m_profile, DeviceOperation::CheckKeys);
    if (checked == kProgressFailed) {
        showMessage(messages::text(m_profile.language, kWriteFailed));
    }
    if (checked != kDialogOk || m_finished) {
        return false;
    }
    if (m_profile.keyboardHoldsDefaults) {
        return true;
    }
    const QString question =
        messages::text(m_profile.language, {u"键盘中保存着本程序尚未读取的按键设置，写入将覆盖它们。是否继续?",
                                    u"The keyboard holds key settings that this program has not read. "
                                    u"Writing replaces them. Continue?"});
    return messages::askYesNo(this, question);
}

void CVrelDlg::writeKeys() {
    if (!confirmWrite()) {
        update();
        return;
    }
    const int result =
        runProgressWindow(this, m_resources, m_profile, DeviceOperation::WriteKeys);
    if (result == kDialogOk) {
        m_profile.askSaveOnExit = 1;
        showMessage(QStringLiteral("OK!"));
    } else if (result == kProgressFailed) {
        showMessage(messages::text(m_profile.language, kWriteFailed));
    }
    update();
}

void CVrelDlg::readKeys() {
    if (!m_guard.mayReplaceColours(this)) {
        return;
    }
    int result = kDialogCancel;
    const ProfilePart replaced = hasBacklight(m_profile.deviceType)
                                     ? ProfilePart::KeyAssignments | ProfilePart::Colours
                                     : ProfilePart::KeyAssignments;
    m_guard.replace(replaced, [&] {
        result = runProgressWindow(this, m_resources, m_profile, DeviceOperation::ReadKeys);
    });
    if (result == kDialogOk) {
        m_profile.askSaveOnExit = 1;
        if (const char16_t* done =
                Bilingual{u"读取键值完成!", u"Read keys completed!"}.onlyIn(m_profile.language)) {
            showMessage(QString::fromUtf16(done));
        }
    } else if (result == kProgressFailed) {
        showMessage(messages::text(m_profile.language, {u"读取键值失败!", u"Read keys failed!"}));
    }
    update();
}

void CVrelDlg::closeModalWindows() {
    // Windows opened from this one end first, so that their loops unwind
    // before this window's does.
    for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this;
         modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (modal->isVisible()) {
            break;
        }
    }
}

void CVrelDlg::checkKeyboard() {
    // An unplugged keyboard fails a running download; its window reports
    // that before this one closes. While the firmware window is open the
    // keyboard may be away on purpose: it restarts after a download, or the
    // user plugs it in again as the window asks; the watch acts once the
    // window has closed.
    if (m_finished || FirmwareWorker::shared().isRunning() || CVrelDialogFirmwareUpdate::openWindows() > 0) {
        return;
    }
    if (m_profile.device.DetectDevice()) {
        // A keyboard that restarted after a firmware download was closed
        // while it was away; opening an open one does nothing.
        m_profile.device.__createDev();
        return;
    }
    m_keyboardWatch.stop();
    closeModalWindows();
    // A transfer cut off by the unplugging ends at once; after it the
    // profile is the user's again.
    DeviceOperationWorker::shared().cancel();
    DeviceOperationWorker::shared().wait();
    if (m_trayIcon != nullptr) {
        m_trayIcon->hide();
    }
    showMessage(QStringLiteral("Keyboard is disconnected"));
    m_guard.offerToSaveEdits(isVisible() ? this : nullptr);
    done(kDialogCancel);
}

}  // namespace talvane68
