// Keeps the command rules library non-empty while its first rules are
// written; remove once the library has sources of its own.
