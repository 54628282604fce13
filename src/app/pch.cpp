// Holds the precompiled Qt headers that the libraries and programs reuse.
