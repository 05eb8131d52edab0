/*
 * Keeps pictures in a vector whose order defines their 1-based Index, so inserting or removing one
 * renumbers the list, while key lookups are linear scans.
 */
#include "platform/forms/ImageList.h"

#include <stdexcept>

namespace platform::forms {

int ImageList::find(const QString& key) const {
    // An empty key matches nothing, so several images without a key can coexist.
    if (key.isEmpty()) return -1;
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].Key == key) return int(i);
    return -1;
}

void ImageList::renumber() {
    for (size_t i = 0; i < images_.size(); ++i) images_[i].Index = int(i) + 1;
}

int ImageList::Add(const QString& key, const QPixmap& picture, int index) {
    if (find(key) >= 0) throw std::invalid_argument("Key is not unique in collection");
    // Only an image entering an empty list sets the size, replacing earlier setter values; if its
    // picture is null, later ones don't set it either.
    if (images_.empty() && !picture.isNull()) {
        width_ = picture.width();
        height_ = picture.height();
    }
    // An out-of-range index appends: with three images, 2 inserts at position 1, but 0 or 4 at
    // position 3.
    const size_t at = index < 1 || index > Count() ? images_.size() : size_t(index - 1);
    images_.insert(images_.begin() + long(at), ListImage{0, key, picture});
    renumber();
    return int(at) + 1;
}

void ImageList::Remove(int index) {
    if (index < 1 || index > Count()) throw std::out_of_range("Element not found");
    images_.erase(images_.begin() + (index - 1));
    renumber();
}

void ImageList::Remove(const QString& key) {
    const int i = find(key);
    if (i < 0) throw std::out_of_range("Element not found");
    Remove(i + 1);
}

// The reference points into the vector, so a later Add or Remove can invalidate it.
const ImageList::ListImage& ImageList::ListImages(int index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Element not found");
    return images_[size_t(index - 1)];
}

const ImageList::ListImage& ImageList::ListImages(const QString& key) const {
    const int i = find(key);
    if (i < 0) throw std::out_of_range("Element not found");
    return images_[size_t(i)];
}

}  // namespace platform::forms
