#pragma once
// Texture packs, the model pack and the list files of the resource file.
#include <string>
#include <vector>

namespace ug {

struct TGame;
class TMaterialLibrary;
class TSceneNode;
class TStreamCollection;

// Empties the game's collection and loads it from bytes (entry entryName of the resource
// file). A damaged collection is reported and leaves it empty; loading goes on.
void LoadStreamCollection(TGame& g, const std::string& bytes, const std::string& entryName);

// Builds the library from the collection's "textures#list".
void FillMaterialLibrary(TGame& g, const TStreamCollection& collection, TMaterialLibrary& library);

// Loads model n of the collection's "models#list" into the actor, with its animations
// whose names begin with prefix, and its material from the library. A number past the
// list leaves the actor as it was.
void LoadModel(TGame& g, int n, TSceneNode& actor, const TStreamCollection& collection,
               const std::string& prefix, TMaterialLibrary& library);

// How many frames model n of the collection's "models#list" has; 0 for none or a broken one.
int ModelFrameCount(TGame& g, int n, const TStreamCollection& collection);

// The lines of a list file (sounds.list, help.list, ...) of the resource file.
std::vector<std::string> ReadListFile(TGame& g, const std::string& entry);

}  // namespace ug
