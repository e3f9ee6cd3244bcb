"""A local stand-in for every outside party of Vandry: the service's web API, its login page, the
maker's web site and the analytics collector. See README.md."""
