// Anchor for resource libraries that carry no code of their own.
