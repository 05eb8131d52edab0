#pragma once
// An image list: pictures found by 1-based index or by key, for toolbars and other controls. It is
// not shown itself.
#include <QObject>
#include <QPixmap>
#include <QString>
#include <vector>

namespace platform::forms {

class ImageList : public QObject {
public:
    explicit ImageList(QObject* parent = nullptr) : QObject(parent) {}

    struct ListImage {
        int Index = 0;
        QString Key;
        QPixmap Picture;
    };

    // Adds a picture (at the end, or before the 1-based index); returns its index. A key, when given,
    // must be unique (std::invalid_argument otherwise).
    int Add(const QString& key, const QPixmap& picture, int index = -1);
    void Remove(int index);
    void Remove(const QString& key);
    void Clear() { images_.clear(); }
    int Count() const { return static_cast<int>(images_.size()); }
    // The image by index or key; std::out_of_range ("Element not found") when there is none.
    const ListImage& ListImages(int index) const;
    const ListImage& ListImages(const QString& key) const;
    bool contains(const QString& key) const { return find(key) >= 0; }

    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setImageWidth(int px) { width_ = px; }
    void setImageHeight(int px) { height_ = px; }

private:
    int find(const QString& key) const;
    void renumber();
    std::vector<ListImage> images_;
    int width_ = 16, height_ = 16;
};

}  // namespace platform::forms
