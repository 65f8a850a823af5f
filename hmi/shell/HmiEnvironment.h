#ifndef HMIENVIRONMENT_H
#define HMIENVIRONMENT_H

// The environment pomelux sets for its own process before the application
// object exists: the on-screen keyboard and its layouts, the platform and
// the runtime folder. Tests that show the popups' keyboard set the same.
namespace HMI_ENVIRONMENT {

void setProcessEnvironment();

}

#endif // HMIENVIRONMENT_H
