# Linux takes no text encoding of its own: its calls take UTF-8.
