#pragma once

// The new file of a writer that replaces a file whole and gives it the old one's access
// (vyrKeepAccess, vyrreplacedfile.h). Header only, as vyrreplacedfile.h is.

#include <QSaveFile>

// A QSaveFile whose new file grants no one but the writer anything until vyrKeepAccess gives it
// the old file's access.
//
// QSaveFile::open makes the new file readable and writable to the writer alone, and then at
// once gives it the old file's permission bits, while its owner and group are still the
// writer's (or its folder's, in a folder with the set-group bit). On a file system where the new
// file has a name before it takes the old one's place (one without unnamed files: FUSE, NFS),
// whoever the writer's group or the folder's group holds could open the new file in that moment
// and, through what they opened, later read or write the file that replaced the old one, which
// the old one never let them. Here open() leaves the new file as it made it; vyrKeepAccess sets
// its owner, group and access list first and widens its mode last.
class VyrSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    bool open(OpenMode mode) override
    {
        m_opening = true;
        const bool opened = QSaveFile::open(mode);
        m_opening = false;
        return opened;
    }

    bool setPermissions(Permissions permissions) override
    {
        // The permission bits QSaveFile::open gives the new file are left to vyrKeepAccess.
        return m_opening || QSaveFile::setPermissions(permissions);
    }

private:
    bool m_opening = false;
};
