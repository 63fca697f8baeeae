"""Three-language texts: simplified Chinese, English, traditional Chinese."""


class T:
    """One shown text in the three languages the game ships."""

    __slots__ = ("cn", "en", "ct")

    def __init__(self, cn, en, ct=None):
        self.cn = cn
        self.en = en
        self.ct = ct

    def format(self, *args):
        """A new text with every language formatted with the same arguments."""
        return T(self.cn.format(*args), self.en.format(*args),
                 None if self.ct is None else self.ct.format(*args))

    def __add__(self, other):
        if isinstance(other, str):
            other = T(other, other, other)
        return T(self.cn + other.cn, self.en + other.en,
                 None if self.ct is None or other.ct is None else self.ct + other.ct)

    def __repr__(self):
        return "T(%r, %r, %r)" % (self.cn, self.en, self.ct)
